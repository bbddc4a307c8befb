#!/usr/bin/env bash
# Installs what the build and the tests need when it is missing (Debian 12, as root).
# With "fuzz": also clang and its libFuzzer, for scripts/fuzz.
# With "bench": also the peers and tools bench/compare.py measures against
# and with (fzf, fortune, strace, a static C library).
set -euo pipefail
need=()
if [ "${1:-}" = fuzz ]; then
  command -v clang++ >/dev/null || need+=(clang)
  compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null ||
    compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/*/libclang_rt.fuzzer.a" >/dev/null ||
    need+=(libclang-rt-14-dev)
fi
if [ "${1:-}" = bench ]; then
  command -v fzf >/dev/null || need+=(fzf)
  command -v fortune >/dev/null || [ -x /usr/games/fortune ] || need+=(fortune-mod)
  command -v strace >/dev/null || need+=(strace)
  command -v cc >/dev/null || need+=(gcc)
  [ -f /usr/lib/x86_64-linux-gnu/libc.a ] || compgen -G "/usr/lib/*/libc.a" >/dev/null || need+=(libc6-dev)
fi
command -v cmake >/dev/null || need+=(cmake)
command -v g++ >/dev/null || need+=(g++)
command -v make >/dev/null || need+=(make)
command -v pkg-config >/dev/null || need+=(pkg-config)
command -v tmux >/dev/null || need+=(tmux)
command -v python3 >/dev/null || need+=(python3)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
[ -f /usr/include/gmock/gmock.h ] || need+=(libgmock-dev)
[ -f /usr/include/portaudio.h ] || need+=(portaudio19-dev)
[ -f /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
if [ ${#need[@]} -gt 0 ]; then
  echo "Installing: ${need[*]}"
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}" >/dev/null
fi
