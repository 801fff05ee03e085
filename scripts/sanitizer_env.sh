# Sourced by the scripts that run sanitizer builds: what ASan, LSan and
# UBSan report and how. Leaks inside third-party libraries (Qt's plugins,
# fontconfig) are suppressed by tests/sanitizers/lsan.supp; our own never are.
_sanitizer_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$_sanitizer_root/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
unset _sanitizer_root
