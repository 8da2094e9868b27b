#pragma once
/// The pictures of the parents' corner and of the wordless messages, painted by code (see
/// paint.hpp). Each returns an image of exactly the size asked for, straight alpha, transparent
/// around the shape. Safe on worker threads.
#include "engine/render/renderer.hpp"

namespace art {

/// The home screen's quiet corner button: a small, pale lavender disc with a grown-up and a child
/// side by side in white. Soft on purpose, so it does not call a child's finger.
engine::Image ParentsButton(int size);

/// A switch's track with its knob: mint with the knob on the right when on, a pale grey-lilac
/// with the knob on the left when off.
engine::Image Switch(int w, int h, bool on);

/// "The video is not there": a little screen on its stand with the play sign struck through.
engine::Image VideoMissing(int size);

}  // namespace art
