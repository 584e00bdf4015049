/*
 * Holds the fixed vocabulary for generated passphrases and hands it out by reference. The table is
 * data that the code never changes, so its contents alone decide how varied a passphrase can be:
 * with some 360 entries, a word picked uniformly adds about 8.5 bits, and six such words about 51.
 */
#include "word_list.h"

namespace quorvi::devkit {

// The list is built on the first call, which C++ makes thread-safe for a local static, and later
// calls return the same object without copying it. Keep entries distinct when editing: a word
// listed twice would come up twice as often in a uniform pick. Keep them to plain a-z too, so that
// a space, hyphen or digit can separate words without being mistaken for part of one. A separator
// matters, since one entry may begin another, as "badge" does "badger". The entries are in
// alphabetical order, which makes duplicates easy to spot.
const QStringList &passphraseWords()
{
    // clang-format off
    static const QStringList words = {
        "acorn", "acrobat", "actor", "admiral", "adobe", "agent", "alarm", "album",
        "alley", "almond", "amber", "anchor", "angle", "ankle", "antler", "apple",
        "apron", "archer", "arena", "arrow", "aspen", "atlas", "attic", "autumn",
        "avocado", "badge", "badger", "bagel", "baker", "balloon", "bamboo", "banjo",
        "barley", "barn", "basil", "basin", "basket", "beach", "beacon", "beaver",
        "berry", "bicycle", "birch", "biscuit", "bison", "blanket", "blossom", "bobcat",
        "bonnet", "boulder", "bracket", "branch", "breeze", "brick", "bridge", "brook",
        "bucket", "buffalo", "bugle", "bundle", "butter", "button", "cabbage", "cabin",
        "cactus", "camel", "canary", "candle", "canoe", "canyon", "caramel", "carbon",
        "cargo", "carpet", "carrot", "cashew", "castle", "cedar", "cellar", "cement",
        "chalk", "channel", "cheetah", "cherry", "chess", "chestnut", "chimney", "cider",
        "cinema", "circus", "citrus", "clover", "cobalt", "cobra", "cocoa", "comet",
        "compass", "condor", "copper", "coral", "cornet", "cotton", "cougar", "coyote",
        "cradle", "crater", "crayon", "cricket", "crocus", "crystal", "cupboard", "curtain",
        "cushion", "cypress", "dahlia", "daisy", "dancer", "delta", "desert", "diamond",
        "dingo", "dinner", "dolphin", "donkey", "dragon", "drum", "dune", "eagle",
        "easel", "echo", "eclipse", "elbow", "ember", "emerald", "engine", "falafel",
        "falcon", "feather", "fender", "fern", "ferret", "ferry", "fiddle", "figure",
        "filter", "flamingo", "flannel", "flute", "forest", "fossil", "fountain", "fox",
        "galaxy", "garden", "garlic", "gazelle", "gecko", "ginger", "glacier", "globe",
        "goblet", "gopher", "granite", "grape", "gravel", "gravy", "guitar", "hammer",
        "hamster", "harbor", "harvest", "hazel", "helmet", "heron", "hickory", "honey",
        "horizon", "hornet", "hyacinth", "iceberg", "igloo", "iguana", "indigo", "island",
        "ivory", "jacket", "jaguar", "jasmine", "jelly", "jigsaw", "jungle", "juniper",
        "kayak", "kernel", "kettle", "kitten", "kiwi", "koala", "ladder", "lagoon",
        "lantern", "laurel", "lemon", "lemur", "lentil", "leopard", "lettuce", "lilac",
        "linen", "lizard", "llama", "lobster", "locket", "lotus", "lumber", "magnet",
        "magpie", "mango", "maple", "marble", "marigold", "marmot", "meadow", "melon",
        "mercury", "meteor", "minnow", "mitten", "monsoon", "moose", "mosaic", "muffin",
        "mustard", "napkin", "nectar", "needle", "nickel", "nugget", "nutmeg", "oasis",
        "oatmeal", "ocean", "olive", "onion", "orbit", "orchid", "ostrich", "otter",
        "oyster", "paddle", "pagoda", "palette", "panda", "panther", "papaya", "parcel",
        "parrot", "pasta", "peach", "peacock", "peanut", "pebble", "pelican", "penguin",
        "pepper", "piano", "pickle", "pigeon", "pillow", "pine", "pistachio", "planet",
        "plum", "pocket", "pollen", "poppy", "potato", "prairie", "pretzel", "prism",
        "pumpkin", "puzzle", "quartz", "quill", "quokka", "rabbit", "raccoon", "radar",
        "radish", "raven", "reef", "ribbon", "river", "robin", "rocket", "saddle",
        "saffron", "salmon", "sandal", "satchel", "saturn", "scarf", "seashell", "shadow",
        "shovel", "silver", "sketch", "sled", "slipper", "snail", "sparrow", "spider",
        "spinach", "sponge", "spruce", "squash", "squirrel", "stable", "stamp", "starfish",
        "statue", "stencil", "summit", "sunset", "swan", "sweater", "tablet", "tadpole",
        "tango", "teapot", "temple", "thistle", "thunder", "tiger", "timber", "toast",
        "tomato", "topaz", "tortoise", "trumpet", "tulip", "tundra", "turnip", "tuxedo",
        "umbrella", "valley", "velvet", "violin", "volcano", "waffle", "wagon", "walnut",
        "walrus", "whistle", "willow", "window", "winter", "wizard", "yogurt", "zebra",
        "zephyr", "zinnia",
    };
    // clang-format on
    return words;
}

} // namespace quorvi::devkit
