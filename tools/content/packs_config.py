"""Which Twemoji pictures go into which pack, at which size and in which
kind: colour, or black and white."""


def _ranges(*pairs):
    return [(a, b) for a, b in pairs]


CATEGORIES = {
    # Not the plants, nests, wood and feathers that share the animals' block.
    "animal": _ranges((0x1F400, 0x1F43F), (0x1F980, 0x1F9AE), (0x1FAB0, 0x1FAB3), (0x1F54A, 0x1F54A),
                      (0x1F577, 0x1F578), (0x1FABC, 0x1FABC), (0x1FABF, 0x1FABF)),
    "nature": _ranges((0x1F300, 0x1F32C), (0x1F330, 0x1F344), (0x1F490, 0x1F490), (0x2600, 0x2604),
                      (0x26C4, 0x26C5), (0x2614, 0x2614), (0x26A1, 0x26A1), (0x2744, 0x2744), (0x1FAB4, 0x1FABB),
                      (0x1FABD, 0x1FABE)),
    "food": _ranges((0x1F345, 0x1F37F), (0x1F950, 0x1F96F), (0x1F9C0, 0x1F9CB), (0x1FAD0, 0x1FADF), (0x2615, 0x2615)),
    "travel": _ranges((0x1F680, 0x1F6C5), (0x1F6E0, 0x1F6FC), (0x1F3D4, 0x1F3F0), (0x26F0, 0x26FD), (0x2708, 0x2708),
                      (0x1F3CD, 0x1F3CE)),
    "activity": _ranges((0x1F380, 0x1F3C2), (0x1F3C5, 0x1F3C6), (0x1F3C8, 0x1F3C9), (0x1F3CF, 0x1F3D3),
                        (0x1F93F, 0x1F94F), (0x26BD, 0x26BE), (0x1FA80, 0x1FA8F), (0x1F3AE, 0x1F3AF), (0x265F, 0x265F)),
    "object": _ranges((0x1F4A0, 0x1F4A8), (0x1F4AA, 0x1F4FF), (0x1F500, 0x1F53D), (0x1F56F, 0x1F573),
                      (0x1F57B, 0x1F5FF), (0x1F9E0, 0x1F9FF), (0x1FA70, 0x1FA7F), (0x1FA90, 0x1FAAF), (0x2328, 0x2328),
                      (0x23F0, 0x23F3), (0x260E, 0x260E), (0x2602, 0x2602), (0x2692, 0x26A0), (0x2702, 0x2712)),
    "symbol": _ranges((0x2190, 0x21FF), (0x2605, 0x2613), (0x2615, 0x2691), (0x26A2, 0x26C3), (0x26C6, 0x26EF),
                      (0x2713, 0x27BF), (0x2B00, 0x2BFF), (0x1F493, 0x1F49F), (0x1F4AF, 0x1F4AF)),
    "face": _ranges((0x1F600, 0x1F644), (0x1F910, 0x1F92F), (0x1F970, 0x1F97F), (0x1FAE0, 0x1FAEF),
                    (0x1F47B, 0x1F480), (0x1F4A9, 0x1F4A9), (0x1F916, 0x1F916)),
}

# Not pictures a board can show: skin-tone variants, joined sequences of
# people, keycaps, letters in boxes, hands and bodies.
_EXCLUDED = _ranges((0x1F3FB, 0x1F3FF), (0x200D, 0x200D), (0x20E3, 0x20E3), (0x1F170, 0x1F251), (0x3030, 0x3299),
                    (0x1F446, 0x1F450), (0x1F590, 0x1F596), (0x270A, 0x270D), (0x1F918, 0x1F91F), (0x1FAF0, 0x1FAF8),
                    (0x1F44A, 0x1F44F), (0x1F4AA, 0x1F4AA), (0x1F9B4, 0x1F9BF), (0x1F9D0, 0x1F9DF), (0x1F442, 0x1F445),
                    (0x1F5E3, 0x1F5E3), (0x1F4AC, 0x1F4AD), (0x1F5E8, 0x1F5EF))


# Pictures that passed every automatic check but did not read when the packs
# were reviewed as a player sees them (tools/content/review_sheet.py): emoji
# code points and the kind of board ("colour", "line", "silhouette", "solid"),
# and at times the board size.
DOES_NOT_READ = {
    # Shadows at 15 x 15.
    ("1f9a5", "solid"),  # Sloth: a blob
    ("1f409", "solid"),  # Dragon
    ("1f412", "solid"),  # Monkey
    ("1f990", "solid"),  # Shrimp
    ("1fab1", "solid"),  # Worm
    ("1f98e", "solid"),  # Lizard
    # Line art at 15 x 15.
    ("1f42f", "line"),  # Tiger face
    ("1f99a", "line"),  # Peacock
    ("1f414", "line"),  # Chicken
    ("1f98d", "line"),  # Gorilla
    ("1f993", "line"),  # Zebra
    ("1f9a7", "line"),  # Orangutan
    ("1f9aa", "line"),  # Oyster
    ("1f417", "line"),  # Boar
    ("1f99d", "line"),  # Raccoon
    ("1f439", "line"),  # Hamster
    ("1f997", "line"),  # Cricket
    ("1f401", "line"),  # Mouse
    # In colour.
    ("1f3f0", "colour"),  # Castle: a grey block
    ("1f990", "colour"),  # Shrimp: reads as a pistol
    ("1f1ea-1f1fa", "colour"),  # Flag of the European Union: the ring of stars is lost
    ("1f1eb-1f1f2", "colour"),  # Flag of Micronesia: the same
    # Food at 15 x 15 in colour: browns and creams have no colour of their own.
    ("1f4e0", "colour"),  # Fax machine
    ("1f376", "colour"),  # Sake
    ("1f95f", "colour"),  # Dumpling
    ("1f963", "colour"),  # Bowl with spoon
    ("1f967", "colour"),  # Pie
    ("1f969", "colour"),  # Cut of meat
    ("1f96e", "colour"),  # Moon cake
    ("1f96f", "colour"),  # Bagel
    ("1f9ca", "colour"),  # Ice
    ("2615", "colour"),  # Hot beverage
    ("1f4d5", "colour"),  # Closed book
    ("1f95a", "colour"),  # Egg
    ("1f961", "colour"),  # Takeout box
    ("1f9c0", "colour"),  # Cheese wedge
    ("1f9c5", "colour"),  # Onion
    ("1fad0", "colour"),  # Blueberries
    ("1f4b6", "colour"),  # Euro banknote
    ("1f95e", "colour"),  # Pancakes
    ("1f960", "colour"),  # Fortune cookie
    ("1f965", "colour"),  # Coconut
    ("1f9c3", "colour"),  # Beverage box
    ("1f9c6", "colour"),  # Falafel
    ("1f9c7", "colour"),  # Waffle
    ("1f959", "colour"),  # Stuffed flatbread
    ("1f964", "colour"),  # Cup with straw
    ("1f96a", "colour"),  # Sandwich
    ("1f9c8", "colour"),  # Butter
    ("1f372", "colour"),  # Pot of food
    ("1f957", "colour"),  # Green salad
    ("1f4e1", "colour"),  # Satellite antenna
    ("1f958", "colour"),  # Shallow pan of food
    # Stencils at 20 x 20.
    ("1f9ee", "solid"),  # Abacus
    ("1f3e8", "solid"),  # Hotel
    ("1f3ea", "solid"),  # Convenience store
    ("1f3eb", "solid"),  # School
    ("1f688", "solid"),  # Light rail
    ("1f372", "solid"),  # Pot of food
    ("1fa86", "solid"),  # Nesting dolls
    ("1f3f0", "solid"),  # Castle
    ("1f35c", "solid"),  # Steaming bowl
    ("1f363", "solid"),  # Sushi
    ("1f364", "solid"),  # Fried shrimp
    ("1f9c3", "solid"),  # Beverage box
    ("1fada", "solid"),  # Ginger root
    ("1fa97", "solid"),  # Accordion
    ("1f3d8", "solid"),  # Houses
    ("1f685", "solid"),  # Bullet train
    ("1f35d", "solid"),  # Spaghetti
    ("1f943", "solid"),  # Tumbler glass
    ("1fa81", "solid"),  # Kite
    ("1f958", "solid"),  # Shallow pan of food
    ("1f9c5", "solid"),  # Onion
    ("1f961", "solid"),  # Takeout box
    ("1f3da", "solid"),  # Derelict house
    ("1f96a", "solid"),  # Sandwich
    ("1f940", "solid"),  # Wilted flower
    ("1f35f", "solid"),  # French fries
    ("1f9ee", "line"),  # Abacus
    ("1f3e8", "line"),  # Hotel
    ("1f3ea", "line"),  # Convenience store
    ("1f3eb", "line"),  # School
    ("1f688", "line"),  # Light rail
    ("1f372", "line"),  # Pot of food
    ("1fa86", "line"),  # Nesting dolls
    ("1f3f0", "line"),  # Castle
    ("1f35c", "line"),  # Steaming bowl
    ("1f363", "line"),  # Sushi
    ("1f364", "line"),  # Fried shrimp
    ("1f9c3", "line"),  # Beverage box
    ("1fada", "line"),  # Ginger root
    ("1fa97", "line"),  # Accordion
    ("1f3d8", "line"),  # Houses
    ("1f685", "line"),  # Bullet train
    ("1f35d", "line"),  # Spaghetti
    ("1f943", "line"),  # Tumbler glass
    ("1fa81", "line"),  # Kite
    ("1f958", "line"),  # Shallow pan of food
    ("1f9c5", "line"),  # Onion
    ("1f961", "line"),  # Takeout box
    ("1f3da", "line"),  # Derelict house
    ("1f96a", "line"),  # Sandwich
    ("1f940", "line"),  # Wilted flower
    ("1f35f", "line"),  # French fries
    # Desk things at 15 x 15.
    ("1f4b7", "solid"),  # Pound banknote
    ("1f4c6", "solid"),  # Tear-off calendar
    ("1f4d2", "solid"),  # Ledger
    ("1f4c7", "solid"),  # Card index
    ("1f4d3", "solid"),  # Notebook
    ("1f4da", "solid"),  # Books
    ("1f4ea", "solid"),  # Closed mailbox with lowered flag
    ("1f4ee", "solid"),  # Postbox
    ("1f4fd", "solid"),  # Film projector
    ("1f570", "solid"),  # Mantelpiece clock
    ("1f5c3", "solid"),  # Card file box
    ("1f4ae", "solid"),  # White flower
    ("1f5a8", "solid"),  # Printer
    ("1f5b2", "solid"),  # Trackball
    ("1f4ff", "solid"),  # Prayer beads
    ("1f4dd", "solid"),  # Memo
    ("1f5dc", "solid"),  # Clamp
    ("1f4b7", "line"),  # Pound banknote
    ("1f4c6", "line"),  # Tear-off calendar
    ("1f4d2", "line"),  # Ledger
    ("1f4c7", "line"),  # Card index
    ("1f4d3", "line"),  # Notebook
    ("1f4da", "line"),  # Books
    ("1f4ea", "line"),  # Closed mailbox with lowered flag
    ("1f4ee", "line"),  # Postbox
    ("1f4fd", "line"),  # Film projector
    ("1f570", "line"),  # Mantelpiece clock
    ("1f5c3", "line"),  # Card file box
    ("1f4ae", "line"),  # White flower
    ("1f5a8", "line"),  # Printer
    ("1f5b2", "line"),  # Trackball
    ("1f4ff", "line"),  # Prayer beads
    ("1f4dd", "line"),  # Memo
    ("1f5dc", "line"),  # Clamp
    # Found in the blind sample.
    ("1f43c", "line"),  # Panda at 15 x 15
    ("1fab7", "colour"),  # Lotus: a red blot
    ("1f4ae", "colour"),  # White flower
    ("1f311", "colour"),  # Moon phase: a disc with a rim
    ("1f312", "colour"),  # Moon phase: a disc with a rim
    ("1f313", "colour"),  # Moon phase: a disc with a rim
    ("1f314", "colour"),  # Moon phase: a disc with a rim
    ("1f315", "colour"),  # Moon phase: a disc with a rim
    ("1f316", "colour"),  # Moon phase: a disc with a rim
    ("1f317", "colour"),  # Moon phase: a disc with a rim
    ("1f318", "colour"),  # Moon phase: a disc with a rim
    # Office things at 20 x 20 in colour.
    ("1f532", "colour"),  # Black square button
    ("1f4d7", "colour"),  # Green book
    ("1f4f0", "colour"),  # Newspaper
    ("1f4f9", "colour"),  # Video camera
    ("1f516", "colour"),  # Bookmark
    ("1f4ea", "colour"),  # Closed mailbox with lowered flag
    ("1f4eb", "colour"),  # Closed mailbox with raised flag
    ("1f4ed", "colour"),  # Open mailbox with lowered flag
    ("1f4ee", "colour"),  # Postbox
    ("1f4fd", "colour"),  # Film projector
    # The review of every pack's sheet as a player sees it, picture by
    # picture (tools/content/reviews/). A third member names the one board
    # size at which the picture failed, when it is kept at another.
    # Fruit Garden (15 x 15).
    ("1f36f", "colour"),  # Honey pot
    ("1f358", "colour"),  # Rice cracker
    ("1f360", "colour"),  # Roasted sweet potato
    ("1f36b", "colour"),  # Chocolate bar
    ("1f36c", "colour"),  # Candy
    ("1f364", "colour"),  # Fried shrimp
    ("1f367", "colour"),  # Shaved ice
    ("1f36e", "colour"),  # Custard
    ("1f34c", "colour"),  # Banana
    # Zoo (20 x 20).
    ("1f41b", "colour"),  # Bug
    ("1f414", "colour", 20),  # Chicken
    # Everyday Things (20 x 20).
    ("1f4f9", "line"),  # Video camera
    ("1f51e", "line"),  # No one under eighteen
    ("1f5f3", "line"),  # Ballot box with ballot
    ("1f9f5", "line"),  # Thread
    ("1f9ef", "solid"),  # Fire extinguisher
    ("1fa9e", "line"),  # Mirror
    ("1f9e9", "solid"),  # Puzzle piece
    ("1f4e6", "solid"),  # Package
    # Journey (25 x 25).
    ("1f3e2", "colour"),  # Office building
    ("1f3e6", "colour"),  # Bank
    ("1f3e4", "colour"),  # Post office
    # Signs and Games (25 x 25).
    ("1f392", "line"),  # Backpack
    ("1f392", "silhouette"),  # Backpack
    ("1f385", "line"),  # Santa Claus
    ("1f385", "silhouette"),  # Santa Claus
    ("1f3a2", "line"),  # Roller coaster
    ("1f3a2", "silhouette"),  # Roller coaster
    ("1f38b", "line"),  # Tanabata tree
    ("1f38b", "silhouette"),  # Tanabata tree
    # Flags of the World (20 x 20).
    ("1f1e6-1f1f8", "colour"),  # Flag: American Samoa
    ("1f1e7-1f1f1", "colour"),  # Flag: St. Barthélemy
    # Odd Shapes (20 x 20).
    ("1f4e8", "colour"),  # Incoming envelope
    ("1f4e6", "colour"),  # Package
    ("1f4ba", "colour"),  # Seat
    ("1f4d1", "colour"),  # Bookmark tabs
    ("1f4d3", "colour"),  # Notebook
    ("1f4d4", "colour"),  # Notebook with decorative cover
    ("1f4d2", "colour"),  # Ledger
    ("1f4d6", "colour"),  # Open book
    ("1f4b5", "colour"),  # Dollar banknote
    ("1f4dc", "colour"),  # Scroll
    ("1f4c7", "colour"),  # Card index
    # Faces (15 x 15).
    ("1f926", "colour"),  # Person facepalming
    ("1f4a9", "colour"),  # Pile of poo
    ("1f923", "colour"),  # Rolling on the floor laughing
    # Snacks and Things (15 x 15).
    ("1f4f3", "colour"),  # Vibration mode
    ("1f4f4", "colour"),  # Mobile phone off
    ("1fad9", "colour"),  # Jar
    ("1f4d8", "colour"),  # Blue book
    ("1f96d", "colour"),  # Mango
    ("1f375", "colour"),  # Teacup without handle
    ("1f4ef", "colour"),  # Postal horn
    ("1f95d", "colour"),  # Kiwi fruit
    ("1f956", "colour"),  # Baguette bread
    ("1f379", "colour"),  # Tropical drink
    ("1f4ff", "colour"),  # Prayer beads
    # Little Beasts (15 x 15).
    ("1f404", "line"),  # Cow
    ("1f98a", "line"),  # Fox
    ("1f9a8", "line"),  # Skunk
    ("1f986", "line"),  # Duck
    ("1f405", "line"),  # Tiger
    ("1f437", "line"),  # Pig face
    ("1f430", "line"),  # Rabbit face
    # Weather and Signs (15 x 15).
    ("1f49d", "colour"),  # Heart with ribbon
    ("2622", "colour"),  # Radioactive
    ("2623", "colour"),  # Biohazard
    ("1f301", "colour"),  # Foggy
    ("1f320", "colour"),  # Shooting star
    ("1f33d", "colour"),  # Ear of corn
    ("1f31a", "colour"),  # New moon face
    ("1f31d", "colour"),  # Full moon face
    ("1f319", "colour"),  # Crescent moon
    ("1f31b", "colour"),  # First quarter moon face
    ("1f31c", "colour"),  # Last quarter moon face
    # Desk Drawer (15 x 15).
    ("1f5fc", "line"),  # Tokyo tower
    # Stencils (20 x 20).
    ("1f3e0", "solid"),  # House
    ("1f3e1", "solid"),  # House with garden
    ("1f68e", "solid"),  # Trolleybus
    ("1f3c1", "solid"),  # Chequered flag
    ("1f98d", "solid"),  # Gorilla
    ("1f93f", "solid"),  # Diving mask
    ("1f9a8", "solid"),  # Skunk
    ("1f9ab", "solid"),  # Beaver
    ("1fabb", "solid"),  # Hyacinth
    ("1f986", "solid"),  # Duck
    ("2692", "solid"),  # Hammer and pick
    # Wildlife (20 x 20).
    ("1f437", "colour"),  # Pig face
    ("1f435", "colour"),  # Monkey face
    ("1f439", "colour"),  # Hamster
    ("1f9ab", "colour"),  # Beaver
    ("1f994", "colour"),  # Hedgehog
    ("1f9aa", "colour"),  # Oyster
    ("1f9a5", "colour"),  # Sloth
    # Ink Sketches (20 x 20).
    ("1f694", "line"),  # Oncoming police car
    ("1f6e5", "line"),  # Motor boat
    ("1f69f", "line"),  # Suspension railway
    ("1f640", "line"),  # Weary cat
    ("1f977", "line"),  # Ninja
    ("1f978", "line"),  # Disguised face
    ("26e9", "line", 20),  # Shinto shrine
    ("1f3e0", "line"),  # House
    ("1f6a3", "line"),  # Person rowing boat
    ("1f6f3", "line"),  # Passenger ship
    ("1f37f", "line"),  # Popcorn
    ("1f62b", "line"),  # Tired face
    ("1f633", "line"),  # Flushed face
    ("1f941", "line"),  # Drum
    ("1f3e1", "line"),  # House with garden
    ("1f6b8", "line"),  # Children crossing
    ("1f6fa", "line"),  # Auto rickshaw
    ("1f929", "line"),  # Star-struck
    ("1f382", "line", 20),  # Birthday cake
    ("1f3a1", "line"),  # Ferris wheel
    ("1f3ac", "line"),  # Clapper board
    ("1f9a1", "line"),  # Badger
    ("27b0", "line"),  # Curly loop
    ("1f3ed", "line"),  # Factory
    ("26fd", "line"),  # Fuel pump
    ("26bd", "line"),  # Soccer ball
    ("1f631", "line"),  # Face screaming in fear
    # Playtime (20 x 20).
    ("1f392", "colour"),  # Backpack
    ("1f3c8", "colour"),  # American football
    ("1f38d", "colour"),  # Pine decoration
    ("1f39a", "colour"),  # Level slider
    ("1f3ac", "colour"),  # Clapper board
    ("1f3b4", "colour"),  # Flower playing cards
    ("1f3bd", "colour"),  # Running shirt
    ("1f391", "colour"),  # Moon viewing ceremony
    # On the Street (20 x 20).
    ("1f685", "colour"),  # Bullet train
    ("1f6a8", "colour"),  # Police car light
    ("1f686", "colour"),  # Train
    ("1f68f", "colour"),  # Bus stop
    ("1f689", "colour", 20),  # Station
    ("1f68a", "colour", 20),  # Tram
    ("1f69f", "colour"),  # Suspension railway
    # Office (20 x 20).
    ("1f533", "colour"),  # White square button
    ("1f573", "colour"),  # Hole
    ("1f5b1", "colour"),  # Computer mouse
    ("1f9eb", "colour"),  # Petri dish
    ("1f5f3", "colour"),  # Ballot box with ballot
    ("1f9fc", "colour"),  # Soap
    ("1f5b2", "colour"),  # Trackball
    ("1f5c2", "colour"),  # Card index dividers
    ("1f5de", "colour"),  # Rolled-up newspaper
    ("1f9f6", "colour"),  # Yarn
    ("1f5c3", "colour"),  # Card file box
    ("1f9ed", "colour"),  # Compass
    ("1f9ea", "colour"),  # Test tube
    # Black and White (20 x 20).
    ("1f3a9", "line", 20),  # Top hat
    ("1f3a9", "silhouette", 20),  # Top hat
    ("1f5dc", "silhouette"),  # Clamp
    ("260e", "line"),  # Telephone
    ("260e", "silhouette"),  # Telephone
    ("1f692", "line", 20),  # Fire engine
    ("1f692", "silhouette"),  # Fire engine
    ("1f696", "line"),  # Oncoming taxi
    ("1f696", "silhouette"),  # Oncoming taxi
    ("1f6af", "line"),  # No littering
    ("1f6af", "silhouette"),  # No littering
    ("1f6b5", "line"),  # Person mountain biking
    ("1f6b5", "silhouette"),  # Person mountain biking
    ("1f631", "line"),  # Face screaming in fear
    ("1f631", "silhouette"),  # Face screaming in fear
    ("1f640", "line"),  # Weary cat
    ("1f640", "silhouette"),  # Weary cat
    ("1fa86", "silhouette"),  # Nesting dolls
    ("1f4da", "silhouette"),  # Books
    ("1fa97", "silhouette"),  # Accordion
    ("1fa9e", "line"),  # Mirror
    ("1fa9e", "silhouette"),  # Mirror
    ("1f3e4", "line"),  # Post office
    ("1f3e4", "silhouette"),  # Post office
    ("1f968", "line"),  # Pretzel
    ("1f968", "silhouette"),  # Pretzel
    ("1f3a5", "line", 20),  # Movie camera
    ("1f3a5", "silhouette", 20),  # Movie camera
    ("1f4f5", "line", 20),  # No mobile phones
    ("1f4f5", "silhouette"),  # No mobile phones
    ("1f4fd", "silhouette"),  # Film projector
    ("1f51e", "line"),  # No one under eighteen
    ("1f51e", "silhouette"),  # No one under eighteen
    ("1f6b3", "line"),  # No bicycles
    ("1f6b3", "silhouette"),  # No bicycles
    ("1f363", "silhouette"),  # Sushi
    ("1f364", "silhouette"),  # Fried shrimp
    ("1f372", "silhouette"),  # Pot of food
    ("1f951", "line"),  # Avocado
    ("1f951", "silhouette"),  # Avocado
    ("1f957", "line"),  # Green salad
    ("1f957", "silhouette"),  # Green salad
    ("1f96f", "line"),  # Bagel
    ("1f96f", "silhouette"),  # Bagel
    ("1fada", "silhouette"),  # Ginger root
    ("1f92a", "line"),  # Zany face
    ("1f92a", "silhouette"),  # Zany face
    ("1f6fa", "line"),  # Auto rickshaw
    ("1f6fa", "silhouette"),  # Auto rickshaw
    ("1f963", "line"),  # Bowl with spoon
    ("1f963", "silhouette"),  # Bowl with spoon
    ("1f49e", "line"),  # Revolving hearts
    ("1f49e", "silhouette"),  # Revolving hearts
    ("1fa81", "silhouette"),  # Kite
    ("1f9ca", "line"),  # Ice
    ("1f9ca", "silhouette"),  # Ice
    ("1f36c", "line"),  # Candy
    ("1f36c", "silhouette"),  # Candy
    ("1f940", "silhouette"),  # Wilted flower
    ("1f4ff", "silhouette"),  # Prayer beads
    ("1f399", "line"),  # Studio microphone
    ("1f399", "silhouette"),  # Studio microphone
    # Banners (20 x 20).
    ("1f1e8-1f1fd", "colour"),  # Flag: Christmas Island
    ("1f1ec-1f1fa", "colour"),  # Flag: Guam
    ("1f1e9-1f1ec", "colour"),  # Flag: Diego Garcia
    # Silhouettes (25 x 25).
    ("1fab9", "solid"),  # Empty nest
    ("1f9a0", "solid"),  # Microbe
    ("1f30b", "solid"),  # Volcano
    ("1f301", "solid"),  # Foggy
    # Shadow Play (25 x 25).
    ("1f525", "solid"),  # Fire
    ("1f9fc", "solid"),  # Soap
    # City Lights (25 x 25).
    ("1f6c3", "colour"),  # Customs
    ("1f943", "colour"),  # Tumbler glass
    ("1f94b", "colour"),  # Martial arts uniform
    ("1f38c", "colour"),  # Crossed flags
    ("1f6f8", "colour"),  # Flying saucer
    ("26f7", "colour"),  # Skier
    ("1f3cf", "colour"),  # Cricket game
    ("1f940", "colour"),  # Wilted flower
    ("26fd", "colour"),  # Fuel pump
    # Gadgets (25 x 25).
    ("1fa7b", "colour"),  # X-ray
    ("1faab", "colour"),  # Low battery
    ("1faa4", "colour"),  # Mouse trap
    ("2697", "colour"),  # Alembic
    ("1faa3", "colour"),  # Bucket
    ("1fa79", "colour"),  # Adhesive bandage
    ("1f9e4", "colour"),  # Gloves
    ("1faa9", "colour"),  # Mirror ball
    # Pennants (25 x 25).
    ("1f1ee-1f1f4", "colour"),  # Flag: British Indian Ocean Territory
    # Big Shapes (30 x 30).
    ("1f6a4", "line"),  # Speedboat
    ("1f3d4", "solid"),  # Snow-capped mountain
    ("1fab4", "solid"),  # Potted plant
    ("1f439", "solid"),  # Hamster
    ("1f33d", "solid"),  # Ear of corn
    ("1f687", "line"),  # Metro
    ("27b0", "solid"),  # Curly loop
    ("1f4a0", "solid"),  # Diamond with a dot
    ("1fa85", "solid"),  # Piñata
    ("1f4d6", "line"),  # Open book
    # Grand Tour (30 x 30).
    ("1f921", "colour"),  # Clown face
    ("1f3e2", "colour"),  # Office building
    ("1f3e6", "colour"),  # Bank
    ("1f685", "colour"),  # Bullet train
    ("1f6a8", "colour"),  # Police car light
    ("1f6f7", "colour"),  # Sled
    ("1f437", "colour"),  # Pig face
    ("1fad3", "colour"),  # Flatbread
    ("1fab5", "colour"),  # Wood
    ("1f976", "colour"),  # Cold face
    ("1f3e4", "colour"),  # Post office
    ("1f361", "colour"),  # Dango
    ("1fad7", "colour"),  # Pouring liquid
    ("1f41b", "colour"),  # Bug
    ("1f439", "colour"),  # Hamster
    ("1f994", "colour"),  # Hedgehog
    ("1f9a5", "colour"),  # Sloth
    ("1f686", "colour"),  # Train
    ("1f68f", "colour"),  # Bus stop
    ("1f9a6", "colour"),  # Otter
    ("26b0", "colour"),  # Coffin
    ("1f362", "colour"),  # Oden
    ("1f973", "colour"),  # Partying face
    ("1f435", "colour"),  # Monkey face
    ("1f9aa", "colour"),  # Oyster
    ("1f9ab", "colour"),  # Beaver
    ("1f42e", "colour"),  # Cow face
    ("1f997", "colour"),  # Cricket
    ("1f9c9", "colour"),  # Mate
    ("1faba", "colour"),  # Nest with eggs
    ("1fa83", "colour"),  # Boomerang
    ("1f69f", "colour"),  # Suspension railway
    ("1fa86", "colour"),  # Nesting dolls
    # The pictures a rebuild after the review brought in, looked at in turn.
    ("1f4d9", "colour"),  # Orange book (offline-odd-shapes)
    ("1f38d", "line"),  # Pine decoration (offline-signs)
    ("1f38d", "silhouette"),  # Pine decoration (offline-signs)
    ("1f68a", "colour", 25),  # Tram (online-city)
    ("1f689", "colour", 25),  # Station (online-city)
    ("1f6bc", "colour", 30),  # Baby symbol (online-grand-tour)
    ("1f4d9", "colour"),  # Orange book (online-grand-tour)
    ("1f363", "colour", 30),  # Sushi (online-grand-tour)
    ("1f385", "solid"),  # Santa Claus (online-kitchen)
    ("1faba", "solid"),  # Nest with eggs (online-silhouettes)
    ("1faba", "silhouette"),  # Nest with eggs (online-silhouettes)
    ("1f963", "solid"),  # Bowl with spoon (online-silhouettes)
    ("1f6f6", "line"),  # Canoe (online-symbols)
    ("1f6f6", "silhouette"),  # Canoe (online-symbols)
    ("1f6ad", "line"),  # No smoking (online-symbols)
    ("1f6ad", "silhouette"),  # No smoking (online-symbols)
    ("1f93f", "silhouette"),  # Diving mask (online-symbols)
    ("1f9e9", "silhouette"),  # Puzzle piece (online-symbols)
    ("1f4e6", "silhouette"),  # Package (online-symbols)
    ("27b0", "silhouette"),  # Curly loop (online-symbols)
    ("1f916", "line"),  # Robot (online-symbols)
    ("1f916", "silhouette"),  # Robot (online-symbols)
    ("1f431", "line"),  # Cat face (online-symbols)
    ("1f431", "silhouette"),  # Cat face (online-symbols)
    ("1f3c9", "solid"),  # Rugby football (online-big-shapes)
    ("1f3c9", "silhouette"),  # Rugby football (online-big-shapes)
    ("1f3e0", "silhouette"),  # House (online-symbols)
    ("1f3e1", "silhouette"),  # House with garden (online-symbols)
    ("1f6b1", "line"),  # Non-potable water (online-symbols)
    ("1f6b1", "silhouette"),  # Non-potable water (online-symbols)
    ("1f9ef", "line", 20),  # Fire extinguisher (online-symbols)
    ("1f9ef", "silhouette", 20),  # Fire extinguisher (online-symbols)
    ("1f43b", "line"),  # Bear (online-symbols)
    ("1f43b", "silhouette"),  # Bear (online-symbols)
    ("1f587", "line"),  # Linked paperclips (online-symbols)
    ("1f587", "silhouette"),  # Linked paperclips (online-symbols)
    ("1f964", "line"),  # Cup with straw (online-big-shapes)
    ("1f964", "silhouette"),  # Cup with straw (online-big-shapes)
    ("1f68e", "silhouette", 20),  # Trolleybus (online-symbols)
    ("1f6b7", "line"),  # No pedestrians (online-symbols)
    ("1f6b7", "silhouette"),  # No pedestrians (online-symbols)
    ("1f687", "silhouette"),  # Metro (online-symbols)
    ("1f9ed", "line"),  # Compass (online-symbols)
    ("1f9ed", "silhouette"),  # Compass (online-symbols)
    ("1faa3", "line"),  # Bucket (online-symbols)
    ("1faa3", "silhouette"),  # Bucket (online-symbols)
    ("1faa3", "solid"),  # Bucket: not as a shape either
    ("1f3c1", "line", 20),  # Chequered flag (online-symbols): no pole, a chequer
    ("1f3c1", "silhouette", 20),  # Chequered flag (online-symbols)
    ("1f3c2", "line"),  # Snowboarder (online-symbols)
    ("1f3c2", "silhouette"),  # Snowboarder (online-symbols)
    ("1f3c9", "line"),  # Rugby football (online-symbols)
    # A last look at the black packs, after the blind sample: what only
    # passed because its name was known.
    ("26f0", "solid"),  # Mountain (online-kitchen)
    ("26f0", "silhouette"),  # Mountain (online-kitchen)
    ("1f34c", "solid"),  # Banana (online-kitchen)
    ("1f34c", "silhouette"),  # Banana (online-kitchen)
    ("1f531", "solid"),  # Trident emblem (online-kitchen)
    ("1f531", "silhouette"),  # Trident emblem (online-kitchen)
    ("1f300", "solid"),  # Cyclone (online-kitchen)
    ("1f300", "silhouette"),  # Cyclone (online-kitchen)
    ("1f438", "line"),  # Frog (online-symbols)
    ("1f438", "silhouette"),  # Frog (online-symbols)
    ("1f989", "line"),  # Owl (online-symbols)
    ("1f989", "silhouette"),  # Owl (online-symbols)
    ("1f63b", "line"),  # Smiling cat with heart-eyes (online-symbols)
    ("1f63b", "silhouette"),  # Smiling cat with heart-eyes (online-symbols)
    ("1f423", "line"),  # Hatching chick (online-symbols)
    ("1f423", "silhouette"),  # Hatching chick (online-symbols)
}


def category_of(stem):
    cps = [int(x, 16) for x in stem.split("-")]
    if len(cps) == 2 and all(0x1F1E6 <= cp <= 0x1F1FF for cp in cps):
        return "flag"
    if cps[0] == 0x1F3F4 and len(cps) > 2 and all(0xE0020 <= cp <= 0xE007F for cp in cps[1:]):
        return "flag"
    if any(a <= cp <= b for cp in cps for a, b in _EXCLUDED):
        return None
    if len(cps) > 2 or (len(cps) == 2 and cps[1] != 0xFE0F):
        return None
    for name, ranges in CATEGORIES.items():
        if any(a <= cps[0] <= b for a, b in ranges):
            return name
    return None


def _pack(collection, number, path, size, shape, mode, categories, count, en, ru, sub_en, sub_ru):
    first = (number * 100 + 1) if collection == "offline" else (10000 + number * 100 + 1)
    return {"collection": collection, "file": f"{number:02d}-{path}.txt",
            "path": f"{collection}-{path}", "idx": number if collection == "offline" else 100 + number,
            "first-idx": first, "size": size, "shape": shape, "mode": mode, "categories": categories,
            "count": count, "name-en": en, "name-ru": ru, "subtitle-en": sub_en, "subtitle-ru": sub_ru}


# Pack 1 of the offline collection (5 x 5) and most of pack 2 are drawn by
# hand in their source files; everything below is converted.
PACKS = [
    _pack("offline", 3, "fruit-garden", 15, "square", "colour", ["food", "nature"], 30,
          "Fruit Garden", "Фруктовый сад", "15 × 15, in colour", "15 × 15, в цвете"),
    _pack("offline", 4, "shadows", 15, "square", "silhouette", ["animal"], 30,
          "Animal Shadows", "Тени животных", "15 × 15", "15 × 15"),
    _pack("offline", 5, "zoo", 20, "square", "colour", ["animal"], 30,
          "Zoo", "Зоопарк", "20 × 20, in colour", "20 × 20, в цвете"),
    _pack("offline", 6, "household", 20, "square", "shapes", ["object"], 30,
          "Everyday Things", "Вещи вокруг нас", "20 × 20", "20 × 20"),
    _pack("offline", 7, "journey", 25, "square", "colour", ["travel"], 30,
          "Journey", "Путешествие", "25 × 25, in colour", "25 × 25, в цвете"),
    _pack("offline", 8, "signs", 25, "square", "black", ["symbol", "activity"], 30,
          "Signs and Games", "Знаки и игры", "25 × 25", "25 × 25"),
    _pack("offline", 9, "flags", 20, "free", "colour", ["flag"], 40,
          "Flags of the World", "Флаги мира", "Wide boards, in colour", "Широкие поля, в цвете"),
    _pack("offline", 10, "odd-shapes", 20, "free", "colour", ["object", "travel", "activity"], 35,
          "Odd Shapes", "Необычные формы", "Boards of every shape, in colour", "Поля любой формы, в цвете"),
    # Online once; offline since the review, where it keeps the collection at
    # three hundred with pictures that were all looked at.
    _pack("offline", 11, "faces", 15, "square", "colour", ["face"], 50,
          "Faces", "Лица", "15 × 15, in colour", "15 × 15, в цвете"),
]

# Numbered by hand: a pack's number gives its puzzles' numbers, which name the
# players' progress files, so a pack that goes keeps its number unused.
_ONLINE = [
    # Faces became an offline pack (number 11) after the review.
    (2, "snacks", 15, "square", "colour", ["food", "object"], "Snacks and Things", "Еда и вещи"),
    # 3, Little Beasts, line art of animals: none of it read in the end.
    (4, "weather", 15, "square", "colour", ["nature", "symbol"], "Weather and Signs", "Погода и знаки"),
    # The objects' block is mostly what lies on a desk, not tools.
    # Its name promises desk things, so it takes no others.
    (5, "toolbox", 15, "square", "shapes", ["object"], "Desk Drawer", "Ящик стола"),
    # A stencil is a solid shape.
    (6, "kitchen", 20, "square", "silhouette", ["food", "object"], "Stencils", "Трафареты"),
    (7, "wildlife", 20, "square", "colour", ["animal"], "Wildlife", "Дикая природа"),
    (8, "moods", 20, "square", "shapes", ["face"], "Ink Sketches", "Наброски тушью"),
    (9, "playtime", 20, "square", "colour", ["activity"], "Playtime", "Время игр"),
    (10, "street", 20, "square", "colour", ["travel"], "On the Street", "На улице"),
    (11, "office", 20, "square", "colour", ["object"], "Office", "Офис"),
    (12, "symbols", 20, "square", "black", ["symbol", "activity"], "Black and White", "Чёрное и белое"),
    (13, "banners", 20, "free", "colour", ["flag"], "Banners", "Знамёна"),
    (14, "silhouettes", 25, "square", "silhouette", ["animal", "nature"], "Silhouettes", "Силуэты"),
    (15, "feast", 25, "square", "silhouette", ["food", "nature", "object"], "Shadow Play", "Театр теней"),
    (16, "city", 25, "square", "colour", ["travel", "activity"], "City Lights", "Огни города"),
    (17, "gadgets", 25, "square", "colour", ["object"], "Gadgets", "Гаджеты"),
    (18, "pennants", 25, "free", "colour", ["flag"], "Pennants", "Вымпелы"),
    (19, "big-shapes", 30, "free", "shapes", ["object", "symbol", "activity"], "Big Shapes", "Большие формы"),
    # Faces come last: the Faces pack has them, and thirty of them in a row
    # made a pack of faces out of this one.
    (20, "grand-tour", 30, "square", "colour", ["animal", "travel", "object", "symbol", "food", "nature", "activity",
                                                "face"], "Grand Tour", "Большое путешествие"),
]

_EVERYTHING = ["object", "activity", "symbol", "travel", "food", "nature", "animal", "face"]

for _n, _path, _size, _shape, _mode, _cats, _en, _ru in _ONLINE:
    if _mode in ("black", "shapes", "silhouette") and _path == "symbols":
        # Animals and plants are left to the Silhouettes that follow.
        _cats = _cats + [c for c in _EVERYTHING if c not in _cats and c not in ("animal", "nature")]
    elif (_mode in ("black", "shapes") or _path == "kitchen") and _path != "toolbox":
        # Line art fails the uniqueness check more often: any picture may fill
        # up.
        _cats = _cats + [c for c in _EVERYTHING if c not in _cats]
    # Flags are all wide: their boards are one shape, not every shape.
    _wide = _cats == ["flag"]
    _shape_en = f"{_size} × {_size}" if _shape == "square" else "Wide boards" if _wide else "Boards of every shape"
    _shape_ru = f"{_size} × {_size}" if _shape == "square" else "Широкие поля" if _wide else "Поля любой формы"
    # The last pack, and the black-and-white one that takes any picture, were
    # planned bigger, so that the collection kept its thousand.
    _count = 60 if _path in ("grand-tour", "symbols") else 50
    PACKS.append(_pack("online", _n, _path, _size, _shape, _mode, _cats, _count, _en, _ru,
                       _shape_en + (", in colour" if _mode == "colour" else ""),
                       _shape_ru + (", в цвете" if _mode == "colour" else "")))
# The grand tour ends the collection: when the fresh pictures run out it
# shows, at thirty cells, pictures that smaller boards showed before.
PACKS[-1]["revisits"] = True

# What the review as a player kept of each pack (tools/content/reviews/): a
# pack takes this many, the first pictures in its order that are not in
# DOES_NOT_READ, which are the ones the review passed, so a rebuild brings in
# no picture nobody has looked at. The last pack of each collection still
# takes what the collection needs to keep its size. "count" stays what the
# pack was planned for: the share of puzzles that may need probing follows it.
TAKE = {
    "offline-fruit-garden": 21, "offline-zoo": 28, "offline-household": 18, "offline-journey": 27,
    "offline-signs": 26, "offline-flags": 38, "offline-odd-shapes": 28, "offline-faces": 47,
    "online-snacks": 39, "online-weather": 39, "online-toolbox": 9,
    "online-kitchen": 17, "online-wildlife": 41, "online-moods": 21, "online-playtime": 42, "online-street": 43,
    "online-office": 37, "online-symbols": 10, "online-banners": 47, "online-silhouettes": 12,
    "online-feast": 5, "online-city": 41, "online-gadgets": 35, "online-pennants": 49, "online-big-shapes": 20,
}

# Packs the review left too small went into a neighbour of the same kind of
# board. Their pictures are still chosen at their own place in the order,
# so that no other pack's choice changes; the neighbour numbers them all.
INTO = {
    "online-toolbox": "online-symbols",
    "online-moods": "online-symbols",
    "online-feast": "online-silhouettes",
}

for _p in PACKS:
    _p["take"] = TAKE.get(_p["path"], _p["count"])
    _p["into"] = INTO.get(_p["path"], _p["path"])
# Line art and shapes from fifteen to twenty cells: the subtitle says so.
_BLACK = next(p for p in PACKS if p["path"] == "online-symbols")
_BLACK["subtitle-en"], _BLACK["subtitle-ru"] = "15 × 15 and 20 × 20", "15 × 15 и 20 × 20"
