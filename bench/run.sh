#!/usr/bin/env bash
# Runs the benchmarks of a release build and prints one "figure" line per figure.
# Usage: bench/run.sh BUILD_DIR [FIGURE]
set -euo pipefail
build=$1
only=${2:-}
out=$(mktemp)
trap 'rm -f "$out"' EXIT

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
  "$build/bench/bench_open" | tee >(grep -v '^figure' >&2) | grep '^figure' | \
    { if [[ -n "$only" ]]; then grep "^figure $only" || true; else cat; fi; } >>"$out"
fi
if [[ -z "$only" || "$only" == designer* || "$only" == engine* ]]; then
  page=$(mktemp --suffix=.html)
  python3 - "$page" <<'PY'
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
  peer=( $("$build/bench/bench_designer_peer" "$page" 2>/dev/null) )
  ours=( $("$build/bench/bench_designer" "$page" 2>/dev/null) )
  rm -f "$page"
  echo "1 MB page: peer load ${peer[0]} ms, load+outerHTML ${peer[1]} ms; quillex to designer ${ours[0]} ms, back with extraction ${ours[1]} ms; engine call median ${ours[2]} ms; longest UI stall while loading ${ours[3]} ms"
  # The peer's whole run (load and read back) is the measure for each way.
  awk -v a="${ours[0]}" -v b="${peer[1]}" 'BEGIN { printf "figure designer-switch-in-vs-peer %.2f ratio goal 1.2\n", a / b }' >>"$out"
  awk -v a="${ours[1]}" -v b="${peer[1]}" 'BEGIN { printf "figure designer-switch-out-vs-peer %.2f ratio goal 1.2\n", a / b }' >>"$out"
  echo "figure engine-call-median ${ours[2]} ms goal 1" >>"$out"
  echo "figure designer-load-longest-ui-stall ${ours[3]} ms goal 100" >>"$out"
fi
if [[ -z "$only" || "$only" == check* || "$only" == rewrite* ]]; then
  dir=$(mktemp -d)
  python3 - "$dir" <<'PY'
import random, sys
random.seed(5)
def page(mb):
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
for mb in (10, 50):
    open('%s/page%d.html' % (sys.argv[1], mb), 'w', encoding='utf-8').write(page(mb))
PY
  for mb in 10 50; do
    ours=( $("$build/bench/bench_check" check "$dir/page$mb.html" 2>/dev/null) )
    start=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$dir/tidy.kb" tidy -q -o /dev/null "$dir/page$mb.html" >/dev/null 2>&1 || true
    tidy_kb=$(tail -1 "$dir/tidy.kb")
    end=$(date +%s%N)
    tidy_ms=$(( (end - start) / 1000000 ))
    echo "check ${mb} MB: quillex ${ours[0]} ms, peak ${ours[1]} KB; tidy ${tidy_ms} ms, peak ${tidy_kb} KB"
    awk -v a="${ours[0]}" -v b="$tidy_ms" -v m="$mb" 'BEGIN { printf "figure html-check-%dmb-vs-tidy %.2f ratio goal 1.0\n", m, a / b }' >>"$out"
    awk -v a="${ours[1]}" -v b="$tidy_kb" -v m="$mb" 'BEGIN { printf "figure html-check-%dmb-peak-memory-vs-tidy %.2f ratio goal 1.0\n", m, a / b }' >>"$out"
  done
  p=( $(QT_QPA_PLATFORM=offscreen "$build/bench/bench_check" preview "$dir/page10.html" 2>/dev/null) )
  echo "check 10 MB: ${p[0]} ms alone, ${p[1]} ms until its preview is filled"
  awk -v a="${p[1]}" -v b="${p[0]}" 'BEGIN { printf "figure check-preview-vs-check %.2f ratio goal 1.5\n", a / b }' >>"$out"
  r=( $("$build/bench/bench_check" rewrites "$dir/page50.html" 2>/dev/null) )
  echo "50 MB rewrites: copy ${r[0]} ms, remove LF ${r[1]} ms, insert LF ${r[2]} ms, umlauts ${r[3]} ms; half page: ${r[4]} / ${r[5]} / ${r[6]} ms"
  awk -v c="${r[0]}" -v a="${r[1]}" -v b="${r[2]}" -v u="${r[3]}" 'BEGIN {
    printf "figure remove-lf-50mb-vs-copy %.2f ratio goal 1.5\n", a / c
    printf "figure insert-lf-50mb-vs-copy %.2f ratio goal 1.5\n", b / c
    printf "figure umlauts-50mb-vs-copy %.2f ratio goal 1.5\n", u / c }' >>"$out"
  awk -v a="${r[1]}" -v b="${r[2]}" -v u="${r[3]}" -v ah="${r[4]}" -v bh="${r[5]}" -v uh="${r[6]}" 'BEGIN {
    printf "figure remove-lf-doubling %.2f ratio goal 2.3\n", a / ah
    printf "figure insert-lf-doubling %.2f ratio goal 2.3\n", b / bh
    printf "figure umlauts-doubling %.2f ratio goal 2.3\n", u / uh }' >>"$out"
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
  (cd -P /usr/share/doc/python3-doc/html && find . -name '*.html' -print0 | xargs -0 cp --parents -t "$dir/doc")
  us() { local s e; s=$(date +%s%N); "$@" >/dev/null 2>&1 || true; e=$(date +%s%N); echo $(( (e - s) / 1000 )); }
  median5() { printf '%s\n' "$@" | sort -n | sed -n 3p; }
  run_set() { # name folder pattern
    local name=$1 folder=$2 pattern=$3
    find "$folder" -type f -name '*.html' | sort >"$dir/$name.list"
    cat $(cat "$dir/$name.list") >/dev/null # both read from the file cache
    for variant in "search 1" "search 0" "all 1" "all 0"; do
      set -- $variant
      local mode=$1 case=$2 g=() o=()
      local iflag=""; [[ $case == 0 ]] && iflag="-i"
      for _ in 1 2 3 4 5; do
        g+=("$(us grep -rc -F $iflag "$pattern" "$folder")")
        o+=("$("$build/bench/bench_multifile" "$dir/$name.list" "$pattern" x "$mode" "$case" 2>/dev/null | cut -d' ' -f1)")
      done
      local gm om; gm=$(median5 "${g[@]}"); om=$(median5 "${o[@]}")
      local label=$mode; [[ $mode == all ]] && label=search-all
      [[ $case == 0 ]] && label=$label-i
      echo "multi-file $label over $name: quillex $((om / 1000)) ms, grep -rc -F $iflag $((gm / 1000)) ms (medians of 5)"
      awk -v a="$om" -v b="$gm" -v l="$label" -v n="$name" 'BEGIN { printf "figure multifile-%s-%s-vs-grep %.2f ratio goal 1.5\n", l, n, a / (b > 0 ? b : 1) }' >>"$out"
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
  cat "$dir/page.html" >/dev/null
  ms() { local s e; s=$(date +%s%N); "$@" >/dev/null 2>&1 || true; e=$(date +%s%N); echo $(( (e - s) / 1000000 )); }
  median3() { printf '%s\n' "$@" | sort -n | sed -n 2p; }
  gs=() s1s=() s2s=() r0=() r1=() r2=()
  for _ in 1 2 3; do # medians of three runs of each
    gs+=("$(ms grep -c -F QuillexEndMarker "$dir/page.html")")
    cp "$dir/page.html" "$dir/sed.html"
    s1s+=("$(ms sed -i 's/Zelle/Kasten/g' "$dir/sed.html")")
    cp "$dir/page.html" "$dir/sed.html"
    s2s+=("$(ms sed -i 's/zelle/Kasten/gI' "$dir/sed.html")")
    r=( $("$build/bench/bench_find" "$dir/page.html" QuillexEndMarker Zelle Kasten 2>/dev/null) )
    r0+=("${r[0]}") r1+=("${r[1]}") r2+=("${r[2]}")
  done
  g=$(median3 "${gs[@]}") s1=$(median3 "${s1s[@]}") s2=$(median3 "${s2s[@]}")
  r=("$(median3 "${r0[@]}")" "$(median3 "${r1[@]}")" "$(median3 "${r2[@]}")")
  rm -rf "$dir"
  echo "50 MB document (medians of 3): find next ${r[0]} ms (grep -c -F ${g} ms); replace all ${r[1]} ms (sed -i ${s1} ms), ignoring case ${r[2]} ms (sed -i .../gI ${s2} ms)"
  awk -v a="${r[0]}" -v b="$g" 'BEGIN { printf "figure find-next-50mb-vs-grep %.2f ratio goal 1.0\n", a / (b > 0 ? b : 1) }' >>"$out"
  awk -v a="${r[1]}" -v b="$s1" 'BEGIN { printf "figure replace-all-50mb-vs-sed %.2f ratio goal 1.5\n", a / (b > 0 ? b : 1) }' >>"$out"
  awk -v a="${r[2]}" -v b="$s2" 'BEGIN { printf "figure replace-all-ignoring-case-50mb-vs-sed %.2f ratio goal 2.0\n", a / (b > 0 ? b : 1) }' >>"$out"
fi
if [[ -z "$only" || "$only" == table* || "$only" == select-cell* ]]; then
  "$build/bench/bench_table" | tee >(grep -v '^figure' >&2) | grep '^figure' >>"$out"
fi
if [[ -z "$only" || "$only" == roundtrip* ]]; then
  docs=/usr/share/doc/python3-doc/html/
  "$build/bench/bench_roundtrip" "$docs" library/functions.html tutorial/index.html contents.html \
    2>/dev/null | tee >(grep -v '^figure' >&2) | grep '^figure' >>"$out"
fi
cat "$out"
