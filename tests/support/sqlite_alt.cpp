// Put in front of the system's SQLite with LD_PRELOAD, it makes that
// library report a version older than the program's database engine
// needs, as an outdated installation would.

extern "C" __attribute__((visibility("default"))) int sqlite3_libversion_number()
{
    return 3000000;
}
