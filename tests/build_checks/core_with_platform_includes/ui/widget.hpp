#pragma once
// A core header that reaches into the platform: the include check must name this file.
#include "engine/platform/sdl/sdl_renderer.hpp"
