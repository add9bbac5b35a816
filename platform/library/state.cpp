// The one instance of the library's state.
#include "platform/library/state.h"

LibraryState g_library;
