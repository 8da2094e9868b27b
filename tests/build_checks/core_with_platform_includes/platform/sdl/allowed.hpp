#pragma once
// Inside platform/: SDL belongs here, and the include check must leave it alone.
#include <SDL.h>
