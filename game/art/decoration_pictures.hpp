#pragma once
/// The decorations' pictures: the items of the decorations menu's seven groups and the group
/// buttons' icons. Painted by code when the workshop loads (see paint.hpp), reached by scenes only
/// through the workshop catalogue. Every function returns an image of exactly the size asked for
/// (an empty image for a size of 0 or less), straight alpha, transparent outside the drawn thing
/// unless said otherwise. Item indices are 0-based, as the menu counts them; an index outside the
/// group wraps round. Each item of a group is visibly distinct in shape and colour, so a child who
/// cannot read tells them apart at button size (about 110 canvas units). All of them only touch
/// their own canvas, so they are safe on worker threads.
#include "engine/render/renderer.hpp"

namespace art {

/// Group 1, 16 items (designed at 120 x 120): sugar pearls and sprinkles to stick on the candy —
/// 0 pink pearl, 1 gold pearl, 2 pearl trio, 3 silver pearl, 4 striped candy ball, 5 star
/// sprinkle, 6 heart sprinkle, 7 confetti, 8 lollipop-swirl pearl, 9 pearl bracelet, 10 pearl
/// flower, 11 polka-dot ball, 12 sugar gem, 13 moon with a star, 14 snowflake, 15 teardrop.
/// Centred, filling about 80 %.
engine::Image DecorationPearl(int size, int index);

/// Group 2, 16 items (designed at 160 x 160): fruits and little cakes, in this order —
/// strawberry, cherries, orange slice, kiwi slice, blueberries, banana, pineapple, watermelon
/// slice, cupcake, macaron, doughnut, slice of cake, cookie, cake pop, ice-cream cone, wrapped
/// sweet. Centred, filling most of the square; the four fruits the flavours have are their
/// labels' own.
engine::Image DecorationFruitCake(int size, int index);

/// Group 3, 24 items (designed at 160 x 160): hearts and flowers, in this order — hearts plain
/// pink, glossy red, double, striped, dotted, winged and gem-like, a heart balloon; a daisy, a
/// tulip, a rose, a sunflower, forget-me-nots, a cherry blossom, a flower crown piece, a clover,
/// a butterfly, a pansy, lavender, bluebells, a poppy, a water lily, a flower in a pot, a
/// ladybird on a leaf. Centred, filling most of the square.
engine::Image DecorationHeartFlower(int size, int index);

/// Group 4, 16 items (designed at 600 x 700): the paper or cellophane bag the candy sits in,
/// drawn behind the candy. Its top edge (ruffled, scalloped or zigzag) spans the full width at
/// the top of the picture; it narrows to a gathered neck 0.16 w wide at the bottom centre
/// (0.5 w, 1.0 h), where the stick leaves it and the bow is tied; beside the neck the picture is
/// clear. In this order: pink stripes, mint dots, stars, clear cellophane with hearts, gingham,
/// waves, clouds, rainbow, gold foil, clear cellophane with sparkles, confetti, little flowers,
/// candy stripes, zigzag, moons and stars at night, rainbow cellophane. Paper bags are opaque;
/// the three cellophane ones are see-through (alpha 0.35–0.6) with a printed pattern, so the
/// candy's stick shows through them.
engine::Image DecorationCottonBag(int w, int h, int index);

/// Group 5, 8 items (designed at 320 x 220): a ribbon bow with two loops and two tails, its knot
/// at the centre (0.5 w, 0.5 h), to lay over the bag's neck; in this order satin, dotted,
/// striped, gingham, glitter, rainbow, lace-edged, polka.
engine::Image DecorationBow(int w, int h, int index);

/// Group 6, 16 items (designed at 240 x 240): little toys that stand beside the candy — teddy
/// bear, rubber duck, ball, toy car, rocket, robot, doll, dinosaur, bunny, kitten, puppy, train
/// engine, spinning top, building blocks, unicorn, little boat. Standing on the bottom edge of
/// the picture (a soft shadow there), centred, clear of the top corners; chunky enough to read
/// from 100 to 500 pixels.
engine::Image DecorationToy(int size, int index);

/// Group 7, 16 items (designed at 1080 x 1920): full-screen scenes behind the candy — a candy
/// land, a fairground, a beach, under the sea, outer space, a rainbow sky, a forest, snowy
/// mountains, a garden, a night sky with moon, a circus tent, a castle, a sweet shop, clouds at
/// sunset, a farm, a party with balloons. Opaque everywhere; the middle third is kept calm so the
/// candy reads over it; looks right stretched to any portrait screen (9:16 to 3:4 and 9:21): the
/// top motif keeps its place from the top edge and the ground from the bottom edge, at the
/// design's scale, and a taller screen only lengthens the calm middle.
engine::Image DecorationBackground(int w, int h, int index);

/// The icon of a group button (designed at 140 x 140), group 1..7 (others wrap round): a pearl
/// trio, a strawberry with a cupcake, a heart with a daisy, cotton candy in a bag, a bow, a
/// teddy bear's face, a framed landscape. In full colour with outlines and a soft shadow on a
/// transparent ground, filling about 85 %, to sit on the round group button at about 70 % of
/// its width.
engine::Image DecorationGroupIcon(int size, int group);

}  // namespace art
