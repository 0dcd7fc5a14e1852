#!/usr/bin/env bash
# Rewrites the seed corpora in fuzz/corpus/. The palette seeds are written byte by byte here,
# independently of tools/make_palette, so a fault shared by the generator and the loader
# cannot hide. The run seeds use the shipped palette, as the window does.
set -euo pipefail
cd "$(dirname "$0")"

# le32 VALUE: VALUE as 4 little-endian bytes.
le32() {
    local v=$(($1 & 0xFFFFFFFF))
    printf "\\x$(printf %02x $((v & 255)))\\x$(printf %02x $((v >> 8 & 255)))"
    printf "\\x$(printf %02x $((v >> 16 & 255)))\\x$(printf %02x $((v >> 24 & 255)))"
}

palette=corpus/palette_file_fuzz
rm -rf "$palette" && mkdir -p "$palette"
{
    # RIFF PAL header: sizes for 128 entries, version 3, count 128.
    printf 'RIFF'; le32 $((4 + 8 + 4 + 128 * 4)); printf 'PAL data'; le32 $((4 + 128 * 4))
    printf '\x00\x03\x80\x00'
    # Distinct channels per entry; every 16th entry has a flags byte.
    for n in $(seq 0 127); do
        flags=$((n % 16 == 15 ? 0x5A : 0))
        le32 $((flags << 24 | (255 - 2 * n) << 16 | (n * 37 % 256) << 8 | 2 * n))
    done
} >"$palette/full-536"
head -c 535 "$palette/full-536" >"$palette/short-535"
head -c 23 "$palette/full-536" >"$palette/header-only-23"
: >"$palette/empty"
# Two entries more and half of a third: all ignored.
{
    cat "$palette/full-536"
    le32 0x00FFFFFF; le32 0x12345678; printf '\x01\x02'
} >"$palette/long-546"

formats=corpus/palette_formats_fuzz
rm -rf "$formats" && mkdir -p "$formats"
# entries FORMAT [COUNT]: COUNT entry lines (128 by default), each channel different per entry.
entries() {
    for n in $(seq 0 $((${2:-128} - 1))); do
        # shellcheck disable=SC2059
        printf "$1" $((255 - 2 * n)) $((n * 37 % 256)) $((2 * n))
    done
}
cp "$palette/full-536" "$formats/riff-536"
# A LIST chunk before the data chunk, as other programs write it.
{ printf 'RIFF\x1c\x02\x00\x00PAL LIST\x04\x00\x00\x00INFO'; tail -c +13 "$palette/full-536"; } \
    >"$formats/riff-list-first"
{ printf '#\n# VICE Palette file\n#\n\n'; entries '%02X %02X %02X\n'; } >"$formats/vpl"
{
    printf '\xEF\xBB\xBF# CRLF, dither, lower case, trailing comments\r\n'
    entries '%02x %02x %02x 4 # entry\r\n'
} >"$formats/vpl-bom-crlf-dither"
entries '%02X %02X %02X\n' 127 >"$formats/vpl-127"
{ entries '%02X %02X %02X\n' 6; printf '00 100 00\n'; entries '%02X %02X %02X\n' 20; } \
    >"$formats/vpl-bad-line-7"
{ printf 'GIMP Palette\nName: Seed\nColumns: 16\n#\n'; entries '%3d %3d %3d\tcolour name\n'; } \
    >"$formats/gpl"
{ printf 'GIMP Palette\n'; entries '%d %d %d\n' 130; } >"$formats/gpl-old-style-130"
{ printf 'JASC-PAL\r\n0100\r\n128\r\n'; entries '%d %d %d\r\n'; } >"$formats/jasc"
{ printf 'JASC-PAL\n0100\n256\n'; entries '%d %d %d\n' 140; } >"$formats/jasc-lf-256"
{ printf 'JASC-PAL\r\n0100\r\n16\r\n'; entries '%d %d %d\r\n' 16; } >"$formats/jasc-16"

run=corpus/gradient_run_fuzz
rm -rf "$run" && mkdir -p "$run"
shipped=../data/p4palette.pal
# seed FLAGS START FINISH STEPS IDEAL_RAW STEP_RAW METHOD: the fields as gradient_run_fuzz reads
# them. Heights are stored raw: idealHeight = raw % 603 - 2, stepHeight = raw % 1201 - 600.
seed() {
    printf "\\x$(printf %02x "$1")"
    le32 "$2"; le32 "$3"; le32 "$4"; le32 "$5"; le32 "$6"; le32 "$7"
}
with_shipped_palette() { tail -c +25 "$shipped" | head -c 512; }
{ seed 0 0x00404040 0x00FFFF80 20 402 1000 1; with_shipped_palette; } >"$run/default"
{ seed 1 0x00404040 0x00FFFF80 20 402 1000 1; with_shipped_palette; } >"$run/default-commas"
{ seed 0 0x00404040 0x00FFFF80 1 402 1000 1; with_shipped_palette; } >"$run/one-step"
{ seed 0 0x00404040 0x00FFFF80 20 2 1000 1; with_shipped_palette; } >"$run/height-zero"
{ seed 0 0x00404040 0x00FFFF80 0x80000000 402 1000 1; with_shipped_palette; } >"$run/steps-int-min"
{ seed 0 0x00000000 0x00000002 5 402 1000 0; with_shipped_palette; } >"$run/half-steps"
{ seed 0 0x5A404040 0xFFFFFF80 200 402 1000 2; with_shipped_palette; } >"$run/flags-byte-200-steps"
# Palette mode 2 (all black): white matches nothing under method 2.
seed 4 0x00FFFFFF 0x00FFFFFF 20 402 1000 2 >"$run/white-no-match"
# The perceptual rules, one with the steps interpolated in Oklab (flag 64).
{ seed 0 0x00404040 0x00FFFF80 20 402 1000 5; with_shipped_palette; } >"$run/ciede2000"
{ seed 64 0x000000FF 0x0000FF00 37 402 1000 4; with_shipped_palette; } >"$run/oklab-space-oklab"
{ seed 64 0x00404040 0x00FFFF80 200 402 1000 6; with_shipped_palette; } >"$run/oklab-space-hyab-200"
{ seed 0 0x00101010 0x00F0E0D0 50 402 1000 3; with_shipped_palette; } >"$run/redmean"

bars=corpus/bar_modes_fuzz
rm -rf "$bars" && mkdir -p "$bars"
# bar FLAGS STOPS...: the flags byte, the stop count and each stop as "RRGGBB:POSITION_BYTE".
bar() {
    printf "\\x$(printf %02x "$1")"; shift
    printf "\\x$(printf %02x $(($# - 2)))"
    for stop in "$@"; do
        local c=${stop%%:*} p=${stop##*:}
        printf "\\x${c:0:2}\\x${c:2:2}\\x${c:4:2}\\x$(printf %02x "$p")"
    done
}
# tail ENTRIES MODE RULE FLICKER: the fields after the stops, above black.
tail_fields() { printf "\\x$(printf %02x "$1")\\x$2\\x$3\\x$(printf %02x "$4")\\x00\\x00\\x00"; }
shipped_rgb() { tail -c +25 "$shipped" | head -c 512 | od -An -v -tx1 | tr -s ' \n' ' ' |
    awk '{ for (i = 1; i <= NF; i += 4) printf "\\x%s\\x%s\\x%s", $i, $(i + 1), $(i + 2) }'; }
{ bar 0 6C5EB5:255 FFFFFF:255; tail_fields 31 00 01 32; printf "$(shipped_rgb)"; } >"$bars/nearest"
{ bar 4 6C5EB5:255 FFFFFF:120 6C5EB5:255; tail_fields 47 01 03 32; printf "$(shipped_rgb)"; } \
    >"$bars/pal-ciede2000-above"
{ bar 0 000000:20 FF8000:60 FF8000:60 FFFF00:220; tail_fields 63 02 02 32; printf "$(shipped_rgb)"; } \
    >"$bars/interlace-oklab-hard-edge"
{ bar 8 102030:0 F0E0D0:255; tail_fields 39 03 04 0; printf "$(shipped_rgb)"; } \
    >"$bars/dither-hyab-oklab-space"
# A small palette of four colours, one of them twice, and an all-black one.
{ bar 1 6C5EB5:255 FFFFFF:255; tail_fields 20 01 00 32; printf '\x05\x00\x00\x00\xFF\xFF\xFF\x6C\x5E\xB5\x40\x40\x40\xFF\xFF\xFF'; } \
    >"$bars/pal-small-palette"
{ bar 2 FFFFFF:255 000000:255; tail_fields 10 02 03 255; } >"$bars/interlace-all-black"

projects=corpus/project_file_fuzz
rm -rf "$projects" && mkdir -p "$projects"
# The texts the tests read, and a file as the program writes it, with every key.
printf '{}' >"$projects/empty-object"
printf '{"bar": {"stops": [{"color": "06", "position": 0}, {"color": "#80FFFF", "position": 37.5}, {"color": "71", "position": 100}], "lines": 40, "mode": "pal", "above": "00"}, "rule": "oklab", "space": "oklab", "palette": "yape-pal", "output": {"format": "ca65", "label": "bar", "segment": "RODATA", "lower": true, "align": true}}' \
    >"$projects/pal-three-stops-ca65"
printf '{"bar": {"mirror": true, "lines": 24, "mode": "interlace", "flicker": 16}, "rule": "ciede2000", "output": {"format": "json", "label": "bar"}}' \
    >"$projects/interlace-mirrored-json"
printf '{"fade": {"codes": "00-0F,71", "to": "#FFFFFF", "steps": 5, "layout": "by-colour", "keepHue": true}, "output": {"format": "acme"}}' \
    >"$projects/fade-by-colour-keep-hue"
printf '{"bar": {"stops": [{"color": "06", "position": 0.0001}, {"color": "71", "position": 100}]}, "output": {"format": "acme"}}' \
    >"$projects/stop-near-0"
printf '{"bar": {"stops": [{"color": "06", "position": 60}, {"color": "71", "position": 20}]}}' \
    >"$projects/stops-out-of-order"
printf '{"output": {"format": "dasm", "label": "bar", "routine": true, "rasterLine": 311, "outside": "71"}}' \
    >"$projects/dasm-routine"
printf '{"output": {"format": "prg", "rasterLine": null, "outside": "7F"}, "palette": null}' \
    >"$projects/prg"
printf '{"bar": {"lines": 500}, "bar": {}}' >"$projects/key-twice"
printf '{"output": {"rasterLine": "100"}}' >"$projects/raster-line-text"
cat >"$projects/written" <<'JSON'
{
    "bar": {
        "stops": [
            {
                "color": "06",
                "position": 0.0
            },
            {
                "color": "#80FFFF",
                "position": 33.333333333333336
            },
            {
                "color": "71",
                "position": 100.0
            }
        ],
        "mirror": false,
        "lines": 401,
        "mode": "dither",
        "flicker": 32,
        "above": null
    },
    "fade": {
        "codes": "7F-7D,10",
        "to": "#FFFFFF",
        "steps": 401,
        "layout": "by-colour",
        "keepHue": true
    },
    "rule": "hyab",
    "space": "exact",
    "palette": "vice",
    "output": {
        "format": "64tass",
        "label": "",
        "align": false,
        "segment": "",
        "lower": false,
        "routine": false,
        "rasterLine": null,
        "outside": "00"
    }
}
JSON
