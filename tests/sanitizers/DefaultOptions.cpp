// Sanitizer settings built into every program of the sanitizer build, so a test, the
// game it starts and a hand run all stop at the first fault with a stack. Settings
// in ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS are read after these and win.
// LSAN_OPTIONS=suppressions=... replaces the suppression file named here.

#ifndef RESTAURANT_LSAN_SUPPRESSIONS
#error "RESTAURANT_LSAN_SUPPRESSIONS names the leak suppression file"
#endif

extern "C" {

// The sanitizer runtimes call these before main; they must not allocate.
const char* __asan_default_options();
const char* __ubsan_default_options();
const char* __lsan_default_options();

// intercept_tls_get_addr=0: GCC 12's runtime can take a dynamic TLS block of the GL driver
// for an old glibc layout, depending only on where it lands, and the leak check then
// scans a bogus range and crashes ("Tracer caught signal 11") as the game exits.
const char* __asan_default_options()
{
    return "halt_on_error=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:"
           "strict_init_order=1:detect_leaks=1:intercept_tls_get_addr=0";
}

const char* __ubsan_default_options()
{
    return "halt_on_error=1:abort_on_error=1:print_stacktrace=1";
}

// The GL driver and SDL's video layer keep allocations for the whole process.
const char* __lsan_default_options()
{
    return "suppressions=" RESTAURANT_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

// The GL driver is loaded and unloaded by the GL dispatch libraries; once unloaded, the
// leak check can no longer name the library its leaks came from and no suppression
// matches them. Every library stays loaded until the process ends instead.
int dlclose(void*);
int dlclose(void*)
{
    return 0;
}
}
