#!/usr/bin/env bash
# Runs the benchmarks of a release build and prints one "figure" line per figure.
# Usage: bench/run.sh BUILD_DIR [FIGURE]
set -euo pipefail
build=$1
only=${2:-}
out=$(mktemp)
scratch=$(mktemp -d)
trap 'rm -rf "$out" "$scratch"' EXIT
docs=/usr/share/doc/python3/html # the HTML pages of Python's documentation (python3-doc)

# Wall time (ms) and peak memory (KB) of one whole process: prints "ms kb". Its output goes
# to a file, never to /dev/null: grep, for one, stops at a file's first match when nobody
# reads what it writes.
measure() {
  local s e
  s=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$scratch/rss" "$@" >"$scratch/out" 2>/dev/null || true
  e=$(date +%s%N)
  awk -v d=$(( e - s )) -v kb="$(tail -1 "$scratch/rss")" 'BEGIN { printf "%.3f %d\n", d / 1e6, kb }'
}
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# The median of each column of the lines of FILE that have at least N fields.
# Usage: column_medians FILE N
column_medians() {
  awk -v n="$2" 'NF >= n { for (i = 1; i <= NF; ++i) print i, $i }' "$1" | sort -k1,1n -k2,2g |
    awk '{ v[$1] = v[$1] " " $2; c[$1]++ }
         END { for (i = 1; i in c; ++i) { split(substr(v[i], 2), a, " "); printf "%s ", a[int((c[i] + 1) / 2)] } }'
}

# Real pages: python3-doc's HTML files one after another (in a fixed shuffled order, so that
# every size holds the same mix of pages; from the first again when all are used), cut after
# the last line that fits. Usage: real_pages DIR MB… (writes DIR/realMB.html)
real_pages() {
  python3 - "$docs" "$@" <<'PY'
import os, random, sys
root, folder, sizes = sys.argv[1], sys.argv[2], [int(a) for a in sys.argv[3:]]
files = sorted(os.path.join(d, f) for d, _, fs in os.walk(root, followlinks=True)
               for f in fs if f.endswith('.html'))
random.Random(7).shuffle(files)
for mb in sizes:
    size, buf = mb * 1024 * 1024, bytearray()
    while len(buf) < size:
        for f in files:
            buf += open(f, 'rb').read()
            if len(buf) >= size:
                break
    open('%s/real%d.html' % (folder, mb), 'wb').write(buf[:buf.rfind(b'\n', 0, size) + 1])
PY
}

# The generated page of the check's figures. Usage: generated_pages DIR MB… (DIR/genMB.html)
generated_pages() {
  python3 - "$@" <<'PY'
import random, sys
def page(mb):
    random.seed(5)
    parts = ['<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">\r\n<html><head><title>Bench</title>\r\n<script>var x = 1;\r\n</script></head>\r\n<body bgcolor=#FFFFFF>\r\n']
    size = 0; i = 0
    while size < mb * 1024 * 1024:
        r = random.random()
        if r < 0.3:
            s = '<p class=c%d>Gr\u00fc\u00dfe aus Stra\u00dfe %d, Sil-ben <b>fett</b> <font size=2></font></p>\r\n' % (i % 7, i)
        elif r < 0.6:
            s = '<table border=1 width=90%%><tr><td align=left>Zelle %d</td><td><a href="p%d.html">Link</a></td></tr></table>\r\n' % (i, i)
        elif r < 0.8:
            s = '<div id=d%d><span style="color:red">Text  mit   Leerzeichen %d</span></div>\r\n' % (i, i)
        else:
            s = '<ul><li>Punkt %d<li>noch einer</ul>\r\n\r\n' % i
        parts.append(s); size += len(s); i += 1
    parts.append('</body></html>\r\n')
    return ''.join(parts)
for mb in sys.argv[2:]:
    open('%s/gen%s.html' % (sys.argv[1], mb), 'w', encoding='utf-8').write(page(int(mb)))
PY
}

time_us() { # command… : wall time of one run, in microseconds
  local s e
  s=$(date +%s%N)
  "$@" >/dev/null 2>&1 || true
  e=$(date +%s%N)
  echo $(( (e - s) / 1000 ))
}

if [[ -z "$only" || "$only" == startup* ]]; then
  "$build/bench/bench_startup_bare" >/dev/null 2>&1 || true # warm the file cache for both
  "$build/bench/bench_startup_quillex" >/dev/null 2>&1 || true
  # Runs alternate, so a busy moment of the machine falls on both alike; medians of 21.
  bare_runs=() ours_runs=()
  for _ in $(seq 21); do
    bare_runs+=("$(time_us "$build/bench/bench_startup_bare")")
    ours_runs+=("$(time_us "$build/bench/bench_startup_quillex")")
  done
  bare=$(printf '%s\n' "${bare_runs[@]}" | sort -n | sed -n 11p)
  ours=$(printf '%s\n' "${ours_runs[@]}" | sort -n | sed -n 11p)
  echo "start-up to first paint: quillex ${ours} us, bare ${bare} us (medians of 21)"
  awk -v a="$ours" -v b="$bare" 'BEGIN { printf "figure startup-vs-bare %.2f ratio goal 1.5\n", a / b }' >>"$out"
fi
if [[ -z "$only" || "$only" == open* || "$only" == offset* ]]; then
  dir=$(mktemp -d)
  real_pages "$dir" 10 50
  "$build/bench/bench_open" "$dir/real10.html" "$dir/real50.html" | tee >(grep -v '^figure' >&2) | grep '^figure' | \
    { if [[ -n "$only" && "$only" != open && "$only" != offset ]]; then grep "^figure $only" || true; else cat; fi; } >>"$out"
  rm -rf "$dir"
fi
if [[ -z "$only" || "$only" == designer* || "$only" == engine* ]]; then
  dir=$(mktemp -d)
  python3 - "$dir/gen.html" <<'PY'
import random, sys
random.seed(3)
rows = []
size = 0
i = 0
while size < 1024 * 1024:
    row = '<tr><td class="c%d">Zelle %d &auml;</td><td><a href="p%d.html">Link %d</a></td></tr>\r\n' % (i % 9, i, i, random.randint(0, 10**6))
    rows.append(row); size += len(row); i += 1
open(sys.argv[1], 'w').write('<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">\r\n<html><head><title>Bench</title></head><body><table>\r\n' + ''.join(rows) + '</table></body></html>\r\n')
PY
  real_pages "$dir" 1
  for kind in gen real; do
    page="$dir/$kind.html"; [[ $kind == real ]] && page="$dir/real1.html"
    # Three processes of each in turns; each figure is the median of its column over the
    # processes that gave a whole line.
    : >"$scratch/peer"
    : >"$scratch/ours"
    for _ in 1 2 3; do
      "$build/bench/bench_designer_peer" "$page" 2>/dev/null >>"$scratch/peer" || true
      "$build/bench/bench_designer" "$page" 2>/dev/null >>"$scratch/ours" || true
    done
    peer=( $(column_medians "$scratch/peer" 4) )
    ours=( $(column_medians "$scratch/ours" 7) )
    if (( ${#peer[@]} < 3 || ${#ours[@]} < 7 )); then
      echo "the designer bench on the $kind page gave no result" >&2
      echo "figure designer-switch-$kind missing" >>"$out"
      continue
    fi
    suffix=""; label="1 MB page"
    [[ $kind == real ]] && suffix=-real && label="1 MB python3-doc page"
    echo "$label: peer load ${peer[0]} ms, load+outerHTML ${peer[1]} ms, outerHTML+hand-over+paint ${peer[2]} ms; quillex to designer ${ours[0]} ms, back with extraction until painted ${ours[1]} ms (with a word typed in the designer ${ours[6]} ms); engine call median ${ours[2]} ms; longest UI stall while loading ${ours[3]} ms"
    # The way in against loading and reading back; the way back, which loads nothing, against
    # reading back and handing the text to the editor.
    awk -v a="${ours[0]}" -v b="${peer[1]}" -v s="$suffix" 'BEGIN { printf "figure designer-switch-in%s-vs-peer %.2f ratio goal 1.2\n", s, a / b }' >>"$out"
    awk -v a="${ours[1]}" -v b="${peer[2]}" -v s="$suffix" 'BEGIN { printf "figure designer-switch-out%s-vs-peer %.2f ratio goal 1.2\n", s, a / (b > 0 ? b : 1) }' >>"$out"
    if [[ $kind == gen ]]; then
      echo "figure engine-call-median ${ours[2]} ms goal 1" >>"$out"
      echo "figure designer-load-longest-ui-stall ${ours[3]} ms goal 100" >>"$out"
    fi
  done
  rm -rf "$dir"
fi
if [[ -z "$only" || "$only" == check* || "$only" == rewrite* || "$only" == html-check* ]]; then
  dir=$(mktemp -d)
  generated_pages "$dir" 5 10 20 40 50
  real_pages "$dir" 5 10 20 40 50
  # The check against tidy, whole process against whole process, medians of three runs that
  # alternate: each reads the page, checks it and writes the result to a file; tidy's
  # warnings are off (printing them took nine tenths of its time), so both do the same work.
  for kind in gen real; do
    for mb in 10 50; do
      ot=() om=() tt=() tm=()
      for _ in 1 2 3; do
        r=( $(measure "$build/bench/bench_check_cli" "$dir/$kind$mb.html" "$dir/ours.html") )
        ot+=("${r[0]}") om+=("${r[1]}")
        r=( $(measure tidy -q --show-warnings no -o "$dir/tidy.html" "$dir/$kind$mb.html") )
        tt+=("${r[0]}") tm+=("${r[1]}")
      done
      o=$(median "${ot[@]}") m=$(median "${om[@]}") t=$(median "${tt[@]}") u=$(median "${tm[@]}")
      name=html-check; label=generated
      [[ $kind == real ]] && name=html-check-real && label="python3-doc"
      echo "check ${mb} MB $label page, whole processes (medians of 3): quillex ${o} ms, peak ${m} KB; tidy ${t} ms, peak ${u} KB"
      awk -v a="$o" -v b="$t" -v n="$name" -v mb="$mb" 'BEGIN { printf "figure %s-%dmb-vs-tidy %.2f ratio goal 1.0\n", n, mb, a / b }' >>"$out"
      awk -v a="$m" -v b="$u" -v n="$name" -v mb="$mb" 'BEGIN { printf "figure %s-%dmb-peak-memory-vs-tidy %.2f ratio goal 1.0\n", n, mb, a / b }' >>"$out"
    done
  done
  # How the check and the text rewrites grow with the page: in one process on the pages
  # already read, the sizes in turns (whatever slows the machine for a while then slows every
  # size alike), each run on fresh memory with the processor's caches emptied, each step
  # taken within a round; three such processes, and the median of their steps. Beside them
  # the growth of a plain copy of the same pages: the machine's own for work bound by memory.
  for kind in gen real; do
    : >"$scratch/series"
    : >"$scratch/steps"
    for process in 1 2 3; do
      "$build/bench/bench_check" series "$dir/${kind}5.html" "$dir/${kind}10.html" \
        "$dir/${kind}20.html" "$dir/${kind}40.html" 2>/dev/null >"$scratch/one" || true
      if [[ $(awk 'NF == 6' "$scratch/one" | wc -l) != 4 || $(grep -c ' steps$' "$scratch/one") != 1 ]]; then
        echo "the check bench on the $kind pages gave no result" >&2
        continue
      fi
      awk 'NF == 6 { print NR, $1, $2, $3, $4, $5 }' "$scratch/one" >>"$scratch/series"
      grep ' steps$' "$scratch/one" >>"$scratch/steps"
    done
    # Usage: series_median COLUMN SIZE (1-4): the size's median time over the processes
    series_median() { median $(awk -v k="$1" -v i="$2" '$1 == i { print $(k + 1) }' "$scratch/series"); }
    # Usage: series_step COLUMN STEP (1-3): the median over the processes of their step
    series_step() { median $(awk -v c=$(( ($1 - 1) * 3 + $2 )) '{ print $c }' "$scratch/steps"); }
    suffix=""; label=generated
    [[ $kind == real ]] && suffix=-real && label="python3-doc"
    names=("check" "plain copy" "remove LF" "insert LF" "umlauts")
    figures=("html-check$suffix" "" "remove-lf$suffix" "insert-lf$suffix" "umlauts$suffix")
    times="" growth=""
    for k in 1 2 3 4 5; do
      times="$times; ${names[k - 1]} $(series_median $k 1) $(series_median $k 2) $(series_median $k 3) $(series_median $k 4)"
      growth="$growth; ${names[k - 1]}"
      sizes=(5 10 20 40)
      for i in 1 2 3; do
        g=$(series_step $k $i)
        [[ -z "$g" ]] && g=missing || g=$(awk -v g="$g" 'BEGIN { printf "%.2f", g }')
        growth="$growth $g"
        if [[ -n "${figures[k - 1]}" ]]; then
          if [[ $g == missing ]]; then
            echo "figure ${figures[k - 1]}-doubling-${sizes[i - 1]}-${sizes[i]} missing" >>"$out"
          else
            echo "figure ${figures[k - 1]}-doubling-${sizes[i - 1]}-${sizes[i]} $g ratio goal 2.2" >>"$out"
          fi
        fi
      done
    done
    echo "$label pages of 5/10/20/40 MB (ms, medians of 3 processes)${times}"
    echo "$label growth per doubling 5-10-20-40 MB${growth}"
    r=( $("$build/bench/bench_check" rewrites "$dir/${kind}50.html" 2>/dev/null) )
    echo "50 MB $label page rewrites: copy ${r[0]} ms, remove LF ${r[1]} ms, insert LF ${r[2]} ms, umlauts ${r[3]} ms"
    awk -v c="${r[0]}" -v a="${r[1]}" -v b="${r[2]}" -v u="${r[3]}" -v s="$suffix" 'BEGIN {
      printf "figure remove-lf%s-50mb-vs-copy %.2f ratio goal 1.5\n", s, a / c
      printf "figure insert-lf%s-50mb-vs-copy %.2f ratio goal 1.5\n", s, b / c
      printf "figure umlauts%s-50mb-vs-copy %.2f ratio goal 1.5\n", s, u / c }' >>"$out"
    p=( $(QT_QPA_PLATFORM=offscreen "$build/bench/bench_check" preview "$dir/${kind}10.html" 2>/dev/null) )
    echo "check 10 MB $label page: ${p[0]} ms alone, ${p[1]} ms until its preview has painted"
    awk -v a="${p[1]}" -v b="${p[0]}" -v s="$suffix" 'BEGIN { printf "figure check-preview%s-vs-check %.2f ratio goal 1.5\n", s, a / b }' >>"$out"
  done
  rm -rf "$dir"
fi
if [[ -z "$only" || "$only" == multifile* ]]; then
  dir=$(mktemp -d)
  python3 - "$dir/gen" <<'PY'
import random, os, sys
random.seed(11)
d = sys.argv[1]; os.makedirs(d)
words = ['Haus', 'Zelle', 'Tabelle', 'Suche', 'Text', 'Bild', 'Link', 'Seite', 'Inhalt', 'Fenster',
         'table', 'width', 'katze', 'Katze', 'cat', 'concatenate']
for i in range(10000):
    parts = ['<html><head><title>Seite %d</title></head><body>\r\n' % i]
    size = 0
    while size < 10000:
        line = '<p class="c%d">' % random.randint(0, 9) + ' '.join(random.choice(words) for _ in range(12)) + ' Stra\u00dfe</p>\r\n'
        parts.append(line); size += len(line)
    parts.append('</body></html>\r\n')
    # Two in three files UTF-8, the others Windows-1252.
    open('%s/f%05d.html' % (d, i), 'w', encoding='utf-8' if i % 3 else 'cp1252', newline='').write(''.join(parts))
PY
  mkdir "$dir/doc" # the HTML pages of Python's documentation
  (cd -P "$docs" && find . -name '*.html' -print0 | xargs -0 cp --parents -t "$dir/doc")
  us() { local s e; s=$(date +%s%N); "$@" >/dev/null 2>&1 || true; e=$(date +%s%N); echo $(( (e - s) / 1000 )); }
  median5() { printf '%s\n' "$@" | sort -n | sed -n 3p; }
  run_set() { # name folder pattern
    local name=$1 folder=$2 pattern=$3
    find "$folder" -type f -name '*.html' | sort >"$dir/$name.list"
    cat $(cat "$dir/$name.list") >/dev/null # all read from the file cache
    # The first match of each file against grep -l, which stops there too; every match
    # against grep -c (which counts the lines that match) and ripgrep counting every match.
    # Ours is the run the window starts, timed in its process; the peers are whole processes.
    for variant in "search 1" "search 0" "all 1" "all 0"; do
      set -- $variant
      local mode=$1 case=$2 o=() g=() r=() found=""
      local iflag=""; [[ $case == 0 ]] && iflag="-i"
      for _ in 1 2 3 4 5; do
        local ours
        ours=( $("$build/bench/bench_multifile" "$dir/$name.list" "$pattern" x "$mode" "$case" 2>/dev/null) )
        o+=("$(awk -v u="${ours[0]}" 'BEGIN { printf "%.3f", u / 1000 }')") found=${ours[1]}
        if [[ $mode == search ]]; then
          g+=("$(measure grep -rl -F $iflag "$pattern" "$folder" | cut -d' ' -f1)")
        else
          g+=("$(measure grep -rc -F $iflag "$pattern" "$folder" | cut -d' ' -f1)")
          r+=("$(measure rg --no-ignore --count-matches -F $iflag "$pattern" "$folder" | cut -d' ' -f1)")
        fi
      done
      local om gm label=$mode; om=$(median5 "${o[@]}"); gm=$(median5 "${g[@]}")
      [[ $mode == all ]] && label=search-all
      [[ $case == 0 ]] && label=$label-i
      if [[ $mode == search ]]; then
        local files; files=$(grep -c . "$scratch/out" || true)
        echo "multi-file $label over $name: quillex $om ms ($found files), grep -rl -F $iflag $gm ms ($files files) (medians of 5)"
        awk -v a="$om" -v b="$gm" -v l="$label" -v n="$name" 'BEGIN { printf "figure multifile-%s-%s-vs-grep-l %.2f ratio goal 1.0\n", l, n, a / (b > 0 ? b : 1) }' >>"$out"
      else
        local rm count; rm=$(median5 "${r[@]}")
        count=$(awk -F: '{ s += $NF } END { print s + 0 }' "$scratch/out")
        echo "multi-file $label over $name: quillex $om ms ($found matches), grep -rc -F $iflag $gm ms, rg --count-matches -F $iflag $rm ms ($count matches) (medians of 5)"
        awk -v a="$om" -v b="$gm" -v c="$rm" -v l="$label" -v n="$name" 'BEGIN {
          printf "figure multifile-%s-%s-vs-grep-c %.2f ratio goal 1.0\n", l, n, a / (b > 0 ? b : 1)
          printf "figure multifile-%s-%s-vs-rg %.2f ratio goal 1.0\n", l, n, a / (c > 0 ? c : 1) }' >>"$out"
      fi
    done
    # Replace all on fresh copies; both must leave the same files behind.
    local g=() o=()
    for run in 1 2 3 4 5; do
      rm -rf "$dir/sed" "$dir/ours"; cp -r "$folder" "$dir/sed"; cp -r "$folder" "$dir/ours"
      find "$dir/ours" -type f -name '*.html' | sort >"$dir/ours.list"
      find "$dir/sed" "$dir/ours" -type f -exec cat {} + >/dev/null
      g+=("$(us find "$dir/sed" -type f -name '*.html' -exec sed -i "s/$pattern/Kasten/g" {} +)")
      o+=("$("$build/bench/bench_multifile" "$dir/ours.list" "$pattern" Kasten replace 1 2>/dev/null | cut -d' ' -f1)")
    done
    if ! diff -rq "$dir/sed" "$dir/ours" >/dev/null; then echo "multi-file replace over $name: results differ from sed" >&2; fi
    local gm om; gm=$(median5 "${g[@]}"); om=$(median5 "${o[@]}")
    echo "multi-file replace-all over $name: quillex $((om / 1000)) ms, find -exec sed -i $((gm / 1000)) ms (medians of 5)"
    awk -v a="$om" -v b="$gm" -v n="$name" 'BEGIN { printf "figure multifile-replace-all-%s-vs-sed %.2f ratio goal 1.0\n", n, a / (b > 0 ? b : 1) }' >>"$out"
  }
  run_set generated "$dir/gen" Zelle
  run_set python-doc "$dir/doc" class
  rm -rf "$dir"
fi
if [[ -z "$only" || "$only" == find* ]]; then
  dir=$(mktemp -d)
  python3 - "$dir/page.html" <<'PY'
import random, sys
random.seed(13)
parts = ['<html><head><title>Bench</title></head><body>\r\n']
size = 0; i = 0
while size < 50 * 1024 * 1024:
    s = '<tr><td class="c%d">Zelle %d \u00e4\u00f6\u00fc &amp; %d</td><td><a href="p%d.html">Link</a></td></tr>\r\n' % (i % 17, i, random.randint(0, 10**9), i)
    parts.append(s); size += len(s.encode('utf-8')); i += 1
parts.append('<p>QuillexEndMarker</p></body></html>\r\n')
open(sys.argv[1], 'w', encoding='utf-8', newline='').write(''.join(parts))
PY
  # The same on python3-doc's pages, with the marker after the last one.
  real_pages "$dir" 50
  printf '<p>QuillexEndMarker</p>\n' >>"$dir/real50.html"
  ms() { local s e; s=$(date +%s%N); "$@" >/dev/null 2>&1 || true; e=$(date +%s%N); echo $(( (e - s) / 1000000 )); }
  median3() { printf '%s\n' "$@" | sort -n | sed -n 2p; }
  for kind in gen real; do
    page="$dir/page.html" word=Zelle suffix="" label="50 MB document"
    [[ $kind == real ]] && page="$dir/real50.html" word=class suffix=-real label="50 MB python3-doc page"
    lower=$(printf '%s' "$word" | tr 'A-Z' 'a-z')
    cat "$page" >/dev/null
    gs=() s1s=() s2s=() r0=() r1=() r2=()
    for _ in 1 2 3; do # medians of three runs of each
      gs+=("$(ms grep -c -F QuillexEndMarker "$page")")
      cp "$page" "$dir/sed.html"
      s1s+=("$(ms sed -i "s/$word/Kasten/g" "$dir/sed.html")")
      cp "$page" "$dir/sed.html"
      s2s+=("$(ms sed -i "s/$lower/Kasten/gI" "$dir/sed.html")")
      r=( $("$build/bench/bench_find" "$page" QuillexEndMarker "$word" Kasten 2>/dev/null) )
      r0+=("${r[0]}") r1+=("${r[1]}") r2+=("${r[2]}")
    done
    g=$(median3 "${gs[@]}") s1=$(median3 "${s1s[@]}") s2=$(median3 "${s2s[@]}")
    r=("$(median3 "${r0[@]}")" "$(median3 "${r1[@]}")" "$(median3 "${r2[@]}")")
    echo "$label (medians of 3): find next ${r[0]} ms (grep -c -F ${g} ms); replace all \"$word\" ${r[1]} ms (sed -i ${s1} ms), ignoring case ${r[2]} ms (sed -i .../gI ${s2} ms)"
    awk -v a="${r[0]}" -v b="$g" -v s="$suffix" 'BEGIN { printf "figure find-next%s-50mb-vs-grep %.2f ratio goal 1.0\n", s, a / (b > 0 ? b : 1) }' >>"$out"
    awk -v a="${r[1]}" -v b="$s1" -v s="$suffix" 'BEGIN { printf "figure replace-all%s-50mb-vs-sed %.2f ratio goal 1.5\n", s, a / (b > 0 ? b : 1) }' >>"$out"
    awk -v a="${r[2]}" -v b="$s2" -v s="$suffix" 'BEGIN { printf "figure replace-all-ignoring-case%s-50mb-vs-sed %.2f ratio goal 2.0\n", s, a / (b > 0 ? b : 1) }' >>"$out"
  done
  rm -rf "$dir"
fi
if [[ -z "$only" || "$only" == table* || "$only" == select-cell* ]]; then
  "$build/bench/bench_table" | tee >(grep -v '^figure' >&2) | grep '^figure' >>"$out"
fi
if [[ -z "$only" || "$only" == roundtrip* ]]; then
  "$build/bench/bench_roundtrip" "$docs/" library/functions.html tutorial/index.html contents.html \
    2>/dev/null | tee >(grep -v '^figure' >&2) | grep '^figure' >>"$out"
fi
cat "$out"
