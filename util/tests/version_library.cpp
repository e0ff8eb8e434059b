// A library that carries known version texts, for the version tests to read back.

extern "C" int VersionLibraryMarker() { return 1; }
