#pragma once
// Plain core code: nothing to report.
#include <cmath>
#include "engine/render/renderer.hpp"
