#!/usr/bin/env bash
# Writes the bundled cross-promotion videos (assets/crosspromo/Video*/) with our own
# tool on libavcodec's MPEG-4 encoder. Run from the repository root; the files are committed.
set -euo pipefail
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j4 --target make_promo_videos
build/engine/video/make_promo_videos assets/crosspromo
