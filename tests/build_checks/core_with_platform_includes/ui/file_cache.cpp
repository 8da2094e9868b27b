// Core code calling the operating system: the include check must name this file.
#include <unistd.h>
