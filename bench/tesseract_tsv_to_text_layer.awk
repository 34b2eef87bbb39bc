# Tesseract's TSV (level, page, block, paragraph, line, word, left, top,
# width, height, confidence, text; y downwards) as djvused's text layer of a
# page W wide and H high (set with -v), for set-txt. Used by the scripts that
# make the benchmark documents:
#   awk -F '\t' -v H=3300 -v W=2550 -f bench/tesseract_tsv_to_text_layer.awk page.tsv
function flush() {
  if (n == 0) return
  printf " (line %d %d %d %d\n", l, H - b, r, H - t
  for (i = 1; i <= n; i++) printf "  %s%s\n", w[i], (i == n ? ")" : "")
  n = 0
}
NR == 1 { next }
$1 == 5 && $12 != "" && $12 !~ /^ +$/ {
  key = $3 "." $4 "." $5
  if (key != last) { flush(); last = key; l = $7; t = $8; r = $7 + $9; b = $8 + $10 }
  if ($7 < l) l = $7
  if ($8 < t) t = $8
  if ($7 + $9 > r) r = $7 + $9
  if ($8 + $10 > b) b = $8 + $10
  text = $12
  gsub(/\\/, "", text)  # a backslash read by OCR is noise, and would escape the quote
  gsub(/"/, "\\\"", text)
  w[++n] = sprintf("(word %d %d %d %d \"%s\")", $7, H - ($8 + $10), $7 + $9, H - $8, text)
}
BEGIN { printf "(page 0 0 %d %d\n", W, H }
END { flush(); print ")" }
