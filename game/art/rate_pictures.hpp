#pragma once
/// The pictures of the rate request and the faces, painted by code (see paint.hpp). Each returns an image of
/// exactly the size asked for, straight alpha, transparent around the shape.
#include "engine/render/renderer.hpp"

namespace art {

/// An unlit star: a soft lavender five-pointed star with rounded points, a deeper outline and a
/// pale hollow in its middle, so the child sees where to tap.
engine::Image StarEmpty(int size);

/// A lit star: a glossy butter-yellow star with a warm outline and a white gleam, drawn over the
/// unlit one when it lights up.
engine::Image StarLit(int size);

/// A friendly round face with rosy cheeks and a big smile, looking up at the stars.
engine::Image HappyFace(int size);

/// The eating scene's end popup face (designed at 260 x 260): the same round face with its eyes
/// shut in delight, licking its lips with a pink tongue, a sugar crumb on its cheek: "that was
/// yummy".
engine::Image YummyFace(int size);

}  // namespace art
