// The graphics driver is unloaded with the last display. The leak checker would then report the
// driver's own global tables, and could not tell whose they were, so there it stays loaded.
#if __has_feature(address_sanitizer)
extern "C" int dlclose(void*) {
    return 0;
}
#endif
