#pragma once
/// The pictures of the daily reward popup, painted by code (see paint.hpp). Each function
/// returns an image of exactly the size asked for, straight alpha, transparent around the shape.
/// They read without words: a present for each day, a gold coin for what it gives.
#include "engine/render/renderer.hpp"

namespace art {

/// One day's card: a cream rounded card with a butter-yellow rim and a soft drop shadow. The
/// upper two thirds hold the present, the lower third the day's amount.
engine::Image RewardDayCard(int w, int h);

/// A wrapped present: a pink box with a mint ribbon crossing it and a big bow on its lid.
/// Painted in full colour; the popup dims the days not yet reached by tinting it.
engine::Image RewardGift(int size);

/// A shiny gold coin with a raised star, for the amounts and the counter.
engine::Image RewardCoin(int size);

}  // namespace art
