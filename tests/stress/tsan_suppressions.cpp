// ThreadSanitizer cannot see the C library's own locks: its time-zone
// set-up, which opening an archive reaches through mktime, frees and copies
// its state under a lock of the library's, and would be reported as a race
// between two threads opening archives.
extern "C" const char* __tsan_default_suppressions() { return "race:tzset_internal\n"; }
