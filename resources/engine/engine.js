// The editor's helper library inside the page. It runs in an isolated world: page scripts
// can neither see nor change it. Every entry point returns a JSON text
// {"ok":true,"value":…} or {"ok":false,"error":"…"}; elements travel as {"h": id}.
(function () {
  'use strict';
  if (window.__qx) return;

  var handles = new Map();   // id -> element
  var ids = new WeakMap();   // element -> id
  var nextId = 1;
  var control = null;        // the control selection, if any
  var designSheet = null;    // the overlay now shown, if any
  var overlay = { borders: false, glyphs: '', control: '' };

  function wrap(el) {
    if (!el || el.nodeType !== 1) return null;
    var id = ids.get(el);
    if (!id) { id = nextId++; ids.set(el, id); handles.set(id, el); }
    return { h: id };
  }
  function el(handle) {
    var e = handle && handles.get(handle.h !== undefined ? handle.h : handle);
    if (!e) throw new Error('stale element');
    return e;
  }
  function all() { return document.getElementsByTagName('*'); }
  function sourceIndex(e) { return Array.prototype.indexOf.call(all(), e); }

  // ---- overlays: a constructed sheet never reaches the document's HTML ----
  function cssPath(e) {
    var parts = [];
    for (; e && e.nodeType === 1 && e !== document.documentElement; e = e.parentElement) {
      var n = 1, s = e;
      while ((s = s.previousElementSibling)) if (s.tagName === e.tagName) n++;
      parts.unshift(e.tagName.toLowerCase() + ':nth-of-type(' + n + ')');
    }
    parts.unshift('html');
    return parts.join(' > ');
  }
  // The adopted sheets are the document's and every world reaches them, the page's too. The
  // overlay is therefore made anew from the helper's own state each time it is shown: a sheet
  // the page took hold of or changed is dropped and shows nothing from then on.
  function renderOverlay() {
    var css = '';
    if (overlay.borders)
      css += 'table, td, th, img, form, div { outline: 1px dotted gray; outline-offset: -1px; }\n';
    css += overlay.glyphs;
    if (overlay.control)
      css += overlay.control + ' { outline: 2px solid #3875d7 !important; }\n';
    var old = designSheet;
    designSheet = null;
    var sheets = document.adoptedStyleSheets.filter(function (s) { return s !== old; });
    if (css) {
      designSheet = new CSSStyleSheet();
      designSheet.replaceSync(css);
      sheets.push(designSheet);
    }
    document.adoptedStyleSheets = sheets;
  }
  function setControl(e) {
    control = e;
    overlay.control = e ? cssPath(e) : '';
    renderOverlay();
  }
  // "%%p^^%%res://tagpix.dll/HTML/pbgn^^%%0^^%%3^^%%3^^%%4^^%%20^^%%15^^%%20^^%%15^^**"…
  function glyphCss(table) {
    var css = '';
    table.split('^^**').forEach(function (entry) {
      var f = entry.split('^^%%').map(function (s) { return s.replace(/^%%/, ''); });
      if (f.length < 9 || !f[0] || f[0] === 'comment') return;
      var pseudo = f[2] === '1' ? '::after' : '::before';
      css += f[0] + pseudo + ' { content: ""; display: inline-block; width: ' + f[6] +
             'px; height: ' + f[7] + 'px; background: url("' + f[1] + '") no-repeat; ' +
             'vertical-align: middle; }\n';
    });
    return css;
  }

  // ---- control selections: a design-mode click on an object selects it whole ----
  var CONTROL_TAGS = { IMG: 1, INPUT: 1, BUTTON: 1, SELECT: 1, TEXTAREA: 1, HR: 1, IFRAME: 1,
                       OBJECT: 1, EMBED: 1 };
  document.addEventListener('mousedown', function (ev) {
    if (document.designMode !== 'on') return;
    var t = ev.target;
    if (t && t.nodeType === 1 && (CONTROL_TAGS[t.tagName] || t.tagName === 'TABLE')) {
      setControl(t);
      if (t.tagName !== 'TABLE') ev.preventDefault(); // no check-box toggles, no pop-ups
    } else if (control) {
      setControl(null);
    }
  }, true);
  document.addEventListener('keydown', function () { if (control) setControl(null); }, true);

  function selectionType() {
    if (control && control.isConnected) return 'Control';
    var s = window.getSelection();
    return s && s.rangeCount && !s.isCollapsed ? 'Text' : 'None';
  }
  function range() {
    var s = window.getSelection();
    if (s && s.rangeCount) return s.getRangeAt(0);
    var r = document.createRange();
    r.setStart(document.body || document.documentElement, 0);
    return r;
  }
  function rangeHtml(r) {
    var box = document.createElement('div');
    box.appendChild(r.cloneContents());
    return box.innerHTML;
  }

  // ---- commands the engine lacks are built from markup ----
  var MARKUP = {
    inserthorizontalrule: '<hr>',
    insertinputtext: '<input type="text">',
    insertinputpassword: '<input type="password">',
    insertinputfileupload: '<input type="file">',
    insertinputhidden: '<input type="hidden">',
    inserttextarea: '<textarea></textarea>',
    insertselectlistbox: '<select size="3"></select>',
    insertselectdropdown: '<select></select>',
    insertbutton: '<button></button>',
    insertinputbutton: '<input type="button">',
    insertinputsubmit: '<input type="submit">',
    insertinputreset: '<input type="reset">',
    insertinputradio: '<input type="radio">',
    insertinputcheckbox: '<input type="checkbox">',
    insertinputimage: '<input type="image">',
    insertfieldset: '<fieldset></fieldset>',
    insertmarquee: '<marquee></marquee>',
    insertiframe: '<iframe></iframe>'
  };
  function attr(v) { return String(v).replace(/&/g, '&amp;').replace(/"/g, '&quot;'); }
  function execCommand(id, showUi, value) {
    var key = String(id).toLowerCase();
    if (key === '2d-position') return true; // positioning by dragging is not offered
    if (MARKUP[key] !== undefined) {
      var html = MARKUP[key];
      if (value && key !== 'inserthorizontalrule')
        html = html.replace(/^<(\w+)/, '<$1 id="' + attr(value) + '"');
      return document.execCommand('insertHTML', false, html);
    }
    if (key === 'insertimage' && value)
      return document.execCommand('insertHTML', false, '<img src="' + attr(value) + '">');
    if (key === 'selectall' || key === 'unselect') {
      if (key === 'unselect') { window.getSelection().removeAllRanges(); return true; }
    }
    return document.execCommand(id, false, value === undefined ? null : value);
  }

  // ---- undo of the editor's own changes to the page ----
  // The engine's undo knows only its editing commands. Changes made to the page's elements
  // directly (table edits, removing a block) keep a picture of the body taken just before;
  // Undo puts the latest back as long as no editing command has come since.
  var undoPictures = [];
  var edits = 0;
  document.addEventListener('input', function () { ++edits; }, true);
  function takeUndoPicture() {
    if (!document.body) return false;
    undoPictures.push({ html: document.body.innerHTML, edits: edits });
    if (undoPictures.length > 20) undoPictures.shift();
    return true;
  }
  function undoPicture() {
    var last = undoPictures[undoPictures.length - 1];
    if (!last || last.edits !== edits || !document.body) return false;
    undoPictures.pop();
    setControl(null);
    document.body.innerHTML = last.html;
    return true;
  }
  document.addEventListener('keydown', function (ev) {
    if (document.designMode !== 'on' || !(ev.ctrlKey || ev.metaKey) || ev.shiftKey ||
        ev.altKey || (ev.key !== 'z' && ev.key !== 'Z'))
      return;
    if (undoPicture()) ev.preventDefault();
  }, true);

  // The page's scripts are stopped by the engine for the whole load of an edited page.
  function setDesignMode(on) {
    if (!on) {
      undoPictures = [];
      // The design-time aids leave the screen with design mode.
      overlay.borders = false;
      overlay.glyphs = '';
      setControl(null);
    }
    document.designMode = on ? 'on' : 'off';
    return document.designMode;
  }

  var api = {
    ping: function () { return true; },
    readyState: function () { return document.readyState; },
    title: function () { return document.title; },
    url: function () { return document.URL; },
    designMode: function () { return document.designMode === 'on' ? 'On' : 'Off'; },
    setDesignMode: setDesignMode,
    execCommand: execCommand,
    takeUndoPicture: takeUndoPicture,
    undoPicture: undoPicture,
    queryCommandState: function (id) { return document.queryCommandState(id); },
    outerHtml: function () { return document.documentElement.outerHTML; },
    // Whether two page texts parse to the same document.
    sameDocument: function (a, b) {
      var parse = function (t) {
        return new DOMParser().parseFromString(t, 'text/html').documentElement.outerHTML;
      };
      return parse(a) === parse(b);
    },
    doctype: function () {
      var d = document.doctype;
      if (!d) return '';
      return '<!DOCTYPE ' + d.name + (d.publicId ? ' PUBLIC "' + d.publicId + '"' : '') +
             (d.systemId ? (d.publicId ? ' "' : ' SYSTEM "') + d.systemId + '"' : '') + '>';
    },
    characterSet: function () { return document.characterSet; },
    innerText: function () { return document.documentElement.innerText; },
    documentElement: function () { return wrap(document.documentElement); },
    body: function () { return wrap(document.body); },
    activeElement: function () { return wrap(document.activeElement); },
    count: function (name) {
      if (name === 'all') return all().length;
      if (name === 'frames') return window.frames.length;
      var c = document[name];
      return c ? c.length : 0;
    },
    elementAt: function (i) { return wrap(all()[i]); },
    elementsByTag: function (tag) {
      return Array.prototype.map.call(document.getElementsByTagName(tag), wrap);
    },
    docGet: function (prop) { return document[prop]; },
    docSet: function (prop, value) { document[prop] = value; return true; },

    // selection and text ranges
    selectionType: selectionType,
    rangeText: function () { return range().toString(); },
    // The selection as the page shows it, a line break between blocks.
    selectionText: function () { var s = window.getSelection(); return s ? s.toString() : ''; },
    // The selection as [start node, offset, end node, offset] among the page's non-empty
    // text nodes; null when it does not start and end in text.
    selectionTextPosition: function () {
      var s = getSelection();
      if (!s || s.rangeCount === 0) return null;
      var r = s.getRangeAt(0);
      if (r.startContainer.nodeType !== 3 || r.endContainer.nodeType !== 3) return null;
      var w = document.createTreeWalker(document.documentElement, NodeFilter.SHOW_TEXT);
      var n, i = 0, a = -1, b = -1;
      while ((n = w.nextNode())) {
        if (!n.data.length) continue;
        if (n === r.startContainer) a = i;
        if (n === r.endContainer) b = i;
        ++i;
      }
      return a < 0 || b < 0 ? null : [a, r.startOffset, b, r.endOffset];
    },
    rangeHtml: function () { return rangeHtml(range()); },
    // What the editor's Copy puts on the clipboard: the selection as text and as HTML.
    selectionForCopy: function () {
      var s = window.getSelection();
      if (!s || !s.rangeCount || s.isCollapsed) return null;
      return { text: s.toString(), html: rangeHtml(s.getRangeAt(0)) };
    },
    rangePaste: function (html) {
      var r = range();
      var s = window.getSelection();
      s.removeAllRanges(); s.addRange(r);
      if (document.designMode === 'on') return document.execCommand('insertHTML', false, html);
      r.deleteContents();
      r.insertNode(r.createContextualFragment(html));
      return true;
    },
    // Replaces the selected content by plain text and leaves the caret in front of it.
    rangeSetText: function (text) {
      var r = range();
      // A range across cells would collapse between them once emptied: the text goes where
      // the selection began.
      var sc = r.startContainer, so = r.startOffset;
      r.deleteContents();
      if (sc.isConnected) {
        r.setStart(sc, Math.min(so, sc.nodeType === 3 ? sc.length : sc.childNodes.length));
        r.collapse(true);
      }
      var t = document.createTextNode(text);
      r.insertNode(t);
      r.setStartBefore(t);
      r.collapse(true);
      var s = window.getSelection();
      s.removeAllRanges(); s.addRange(r);
      return true;
    },
    rangeParent: function () {
      var n = range().commonAncestorContainer;
      return wrap(n.nodeType === 1 ? n : n.parentElement);
    },
    rangeCollapseToStart: function () {
      var s = window.getSelection();
      if (s.rangeCount) s.collapseToStart();
      return true;
    },
    selectElementText: function (h) {
      var r = document.createRange();
      r.selectNodeContents(el(h));
      var s = window.getSelection();
      s.removeAllRanges(); s.addRange(r);
      return true;
    },
    controlElement: function () { return selectionType() === 'Control' ? wrap(control) : null; },
    controlParent: function () {
      return selectionType() === 'Control' ? wrap(control.parentElement) : null;
    },
    selectControl: function (h) { setControl(h ? el(h) : null); return true; },

    // elements
    tag: function (h) { return el(h).tagName.toUpperCase(); },
    parent: function (h) { return wrap(el(h).parentElement); },
    children: function (h) { return Array.prototype.map.call(el(h).children, wrap); },
    outerHtmlOf: function (h) { return el(h).outerHTML; },
    setOuterHtml: function (h, v) { el(h).outerHTML = v; return true; },
    innerHtmlOf: function (h) { return el(h).innerHTML; },
    setInnerHtml: function (h, v) { el(h).innerHTML = v; return true; },
    innerTextOf: function (h) { return el(h).innerText; },
    setInnerText: function (h, v) { el(h).innerText = v; return true; },
    remove: function (h) { var e = el(h); if (e === control) setControl(null); e.remove(); return true; },
    insertAdjacentText: function (h, where, text) { el(h).insertAdjacentText(where, text); return true; },
    insertAdjacentHtml: function (h, where, html) { el(h).insertAdjacentHTML(where, html); return true; },
    getAttribute: function (h, name) { return el(h).getAttribute(name); },
    setAttribute: function (h, name, value) { el(h).setAttribute(name, value); return true; },
    removeAttribute: function (h, name) { el(h).removeAttribute(name); return true; },
    styleText: function (h) { return el(h).style.cssText; },
    setStyleText: function (h, v) { el(h).style.cssText = v; return true; },
    sourceIndex: function (h) { return sourceIndex(el(h)); },
    getProperty: function (h, name) {
      var v = el(h)[name];
      return (v === undefined || typeof v === 'object' || typeof v === 'function') ? null : v;
    },
    setProperty: function (h, name, value) { el(h)[name] = value; return true; },
    // tables
    // The element itself or its nearest ancestor with the tag; the walk gives up after BODY.
    enclosing: function (h, tag) {
      for (var e = el(h); e && e.nodeType === 1; e = e.parentElement) {
        if (e.tagName.toUpperCase() === tag) return wrap(e);
        if (e.tagName.toUpperCase() === 'BODY') return null;
      }
      return null;
    },
    // Takes the element out and leaves its content where it stood.
    unwrap: function (h) {
      var e = el(h), p = e.parentNode;
      if (e === control) setControl(null);
      while (e.firstChild) p.insertBefore(e.firstChild, e);
      e.remove();
      return true;
    },
    // Takes a list out: each item's content stays, on a line of its own.
    unwrapList: function (h) {
      var list = el(h), p = list.parentNode, items = Array.prototype.slice.call(list.childNodes);
      var firstLine = true;
      items.forEach(function (n) {
        if (n.nodeType === 1 && n.tagName === 'LI') {
          if (!firstLine) p.insertBefore(document.createElement('br'), list);
          while (n.firstChild) p.insertBefore(n.firstChild, list);
          firstLine = false;
        } else if (n.nodeType !== 3 || n.data.trim()) {
          p.insertBefore(n, list);
        }
      });
      list.remove();
      return true;
    },
    // The cell that takes a cell's place in its row once it is gone: the next one, else the
    // one before.
    neighbourCell: function (h) {
      var c = el(h);
      return wrap(c.nextElementSibling || c.previousElementSibling);
    },
    // A select list's option texts, in order, and one of them renamed.
    optionTexts: function (h) {
      return Array.prototype.map.call(el(h).options || [], function (o) { return o.text; });
    },
    setOptionText: function (h, i, text) { el(h).options[i].text = text; return true; },
    // Row and cell inserts at an index beyond the end append instead of failing.
    insertRowAt: function (h, i) {
      var t = el(h);
      return wrap(t.insertRow(i < 0 || i > t.rows.length ? -1 : i));
    },
    insertCellAt: function (h, i) {
      var r = el(h);
      return wrap(r.insertCell(i < 0 || i > r.cells.length ? -1 : i));
    },
    rows: function (h) { return Array.prototype.map.call(el(h).rows || [], wrap); },
    cells: function (h) { return Array.prototype.map.call(el(h).cells || [], wrap); },
    insertRow: function (h, i) { return wrap(el(h).insertRow(i)); },
    deleteRow: function (h, i) { el(h).deleteRow(i); return true; },
    insertCell: function (h, i) { return wrap(el(h).insertCell(i)); },
    deleteCell: function (h, i) { el(h).deleteCell(i); return true; },
    rowIndex: function (h) { return el(h).rowIndex; },
    cellIndex: function (h) { return el(h).cellIndex; },

    // style sheets of the document
    sheetCount: function () { return document.styleSheets.length; },
    createStyleSheet: function (title, rules) {
      var style = document.createElement('style');
      (document.head || document.documentElement).appendChild(style);
      rules.forEach(function (r, i) { style.sheet.insertRule(r[0] + ' { ' + r[1] + ' }', i); });
      style.title = title;
      return sourceIndex(style) >= 0;
    },
    sheetTitle: function (i) { var s = document.styleSheets[i]; return s ? (s.title || '') : null; },
    sheetDisabled: function (i) { return document.styleSheets[i].disabled; },
    setSheetDisabled: function (i, v) { document.styleSheets[i].disabled = !!v; return true; },
    sheetOwner: function (i) { return wrap(document.styleSheets[i].ownerNode); },

    // design-time aids
    showZeroBorders: function (on) { overlay.borders = !!on; renderOverlay(); return true; },
    addGlyphTable: function (table) { overlay.glyphs += glyphCss(table); renderOverlay(); return true; },
    emptyGlyphTable: function () { overlay.glyphs = ''; renderOverlay(); return true; },
    overlayCss: function () {
      return designSheet ? Array.prototype.map.call(designSheet.cssRules, function (r) {
        return r.cssText; }).join('\n') : '';
    }
  };

  Object.defineProperty(window, '__qx', {
    value: function (name, args) {
      try {
        var f = api[name];
        if (!f) throw new Error('no such call: ' + name);
        var v = f.apply(null, args || []);
        return JSON.stringify({ ok: true, value: v === undefined ? null : v });
      } catch (e) {
        return JSON.stringify({ ok: false, error: String(e && e.message || e) });
      }
    }
  });
})();
