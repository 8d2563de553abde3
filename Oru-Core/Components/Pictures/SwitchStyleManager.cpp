/*
 * Finds or builds the picture set for a requested style and size. A request first looks in the
 * cache by width, height and style. A miss is checked for range, then goes either to the table of
 * file styles, whose sets are loaded once and kept per table row, or to the painting code. Every
 * set built on either path is pushed onto one owning list; the cache and the row array only borrow
 * the pointers, so the destructor deletes through that list alone. Picture paths are composed from
 * a row's base and a suffix chosen by layout, state and display state.
 */
#include "Oru-Core/Components/Pictures/SwitchStyleManager.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Pictures/SwitchImages.h"

#include <QHashFunctions>

namespace
{
// The number of states of every style, 0 to 58.
constexpr UBYTE kNumberOfStates[NUMBER_OF_SWITCH_STYLES] = {
    0, 2, 2, 2, 2, 2, 2, 2, 2, 2, // 0 to 9
    2, 3, 3, 2, 2, 2, 2, 2, 2, 2, // 10 to 19
    2, 2, 2, 2, 2, 1, 1, 2, 2, 2, // 20 to 29
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, // 30 to 39
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, // 40 to 49
    2, 2, 2, 2, 2, 2, 2, 2, 2,    // 50 to 58
};

// How a file style's pictures are named.
enum eFileLayout
{
    // One up picture per state, base + "<state>_Up.png"; pressed pictures shrunk by 0.98, disabled ones derived.
    FILES_UP_ONLY,
    // Both states: base + "_Up.png", "_Down.png", "_Disabled.png".
    FILES_SAME_FOR_BOTH_STATES,
    // State 0 base + "_Up.png" (up and down), state 1 base + "_Down.png" (up and down); disabled base +
    // "_Disabled.png".
    FILES_HELP_BUTTON,
    // State 0 base + "_upoff.png", "_downoff.png", state 1 base + "_upon.png", "_downon.png"; the disabled file
    // is the row's own.
    FILES_TRANSPORT,
    // The surface buttons: base + "_Off_Up.png", "_Off_Down.png", "_Off_Up.png"; base + "_On_Up.png",
    // "_On_Down.png", "_On_Up.png".
    FILES_SURFACE,
    // As FILES_SURFACE with both disabled pictures base + "_Disabled.png".
    FILES_SURFACE_DISABLED,
    // Both states take the on pictures; disabled base + "_Disabled.png".
    FILES_SURFACE_ON_ONLY,
    // Both states base + "_Up.png", "_Down.png", "_Up.png".
    FILES_SURFACE_OVAL,
};

// One row per file style. The row number, not the style, indexes FileStyle, FileStylePicture,
// LoadFileStyle and mFileSets, and none of them checks it: it must lie between 0 and
// kFileStyleCount - 1.
struct sFileStyle
{
    eSwitchStyle mStyle;
    // The set's nominal size, given to SetSize on loading; the size a caller asks for plays no
    // part.
    int mWidth;
    int mHeight;
    eFileLayout mLayout;
    const char* mBase;
    // Full path of the disabled picture, read for FILES_TRANSPORT rows alone; the other rows hold
    // null.
    const char* mDisabled;
};

#define SURFACE_BUTTONS ":/Resources/Surface/Buttons/"

// A style listed here is never painted, because GetSwitchImages searches this table before it
// calls PaintStyle. The number of states to load comes from kNumberOfStates, so a new row needs a
// matching count there.
const sFileStyle kFileStyles[] = {
    {EQ_LF_TYPE_STYLE, 46, 106, FILES_UP_ONLY, ":/Switches/EQ_LF_Type_Switch_46x106_State_", nullptr},
    {EQ_HF_TYPE_STYLE, 46, 106, FILES_UP_ONLY, ":/Switches/EQ_HF_Type_Switch_46x106_State_", nullptr},
    {SOUTH_TOOLBAR_MENU_STYLE, 128, 51, FILES_SAME_FOR_BOTH_STATES, ":/Buttons/South_Toolbar_Menu_Button_128x51", nullptr},
    {HELP_BUTTON_STYLE, 40, 40, FILES_HELP_BUTTON, ":/Buttons/HelpButton_40x40", nullptr},
    {KEYBOARD_BUTTON_STYLE, 40, 40, FILES_HELP_BUTTON, ":/Buttons/KeyboardButton_40x40", nullptr},
    {PLAY_STYLE, 64, 51, FILES_TRANSPORT, ":/Icons/Play", ":/Icons/Play_discard.png"},
    {PAUSE_STYLE, 64, 51, FILES_TRANSPORT, ":/Icons/Pause", ":/Icons/Pause_discard.png"},
    {STOP_STYLE, 64, 51, FILES_TRANSPORT, ":/Icons/Stop", ":/Icons/Stop_discard.png"},
    {RECORD_STYLE, 64, 51, FILES_TRANSPORT, ":/Icons/Rec", ":/Icons/Rec_Discard.png"},
    {SKIP_FORWARDS_STYLE, 64, 51, FILES_TRANSPORT, ":/Icons/Skip_forwards", ":/Icons/Skip_forwards_discard.png"},
    {SKIP_BACKWARDS_STYLE, 64, 51, FILES_TRANSPORT, ":/Icons/Skip_backwards", ":/Icons/Skip_backwards_discard.png"},
    {FAST_FORWARD_STYLE, 64, 51, FILES_TRANSPORT, ":/Icons/Fastforward", ":/Icons/Fastforward_discard.png"},
    {REWIND_STYLE, 64, 51, FILES_TRANSPORT, ":/Icons/Rewind", ":/Icons/Rewind_discard.png"},
    {SURFACE_SELECT_STYLE, 30, 18, FILES_SURFACE, SURFACE_BUTTONS "Channel_Sel_Button", nullptr},
    {SURFACE_MIX_STYLE, 30, 18, FILES_SURFACE, SURFACE_BUTTONS "Mix_Button", nullptr},
    {SURFACE_PAFL_STYLE, 30, 18, FILES_SURFACE, SURFACE_BUTTONS "PAFL_Button", nullptr},
    {SURFACE_GREY_GREEN_LED_STYLE, 19, 13, FILES_SURFACE, SURFACE_BUTTONS "Gray_Green_LED_Button", nullptr},
    {SURFACE_PROCESSING_SMALL_STYLE, 20, 15, FILES_SURFACE, SURFACE_BUTTONS "Processing_Small_Button", nullptr},
    {SURFACE_GREY_GREEN_LARGE_LED_STYLE, 38, 24, FILES_SURFACE, SURFACE_BUTTONS "Gray_Green_Large_LED_Button", nullptr},
    {SURFACE_PROCESSING_LARGE_STYLE, 38, 29, FILES_SURFACE, SURFACE_BUTTONS "Processing_Large_Button", nullptr},
    {SURFACE_GREY_YELLOW_LED_STYLE, 19, 13, FILES_SURFACE, SURFACE_BUTTONS "Gray_Yellow_LED_Button", nullptr},
    {SURFACE_WHITE_RED_LED_STYLE, 19, 13, FILES_SURFACE, SURFACE_BUTTONS "White_Red_LED_Button", nullptr},
    {SURFACE_MUTE_STYLE, 26, 18, FILES_SURFACE, SURFACE_BUTTONS "Mute_White_Red_LED_Button", nullptr},
    {SURFACE_WHITE_GREEN_LED_STYLE, 19, 13, FILES_SURFACE, SURFACE_BUTTONS "White_Green_LED_Button", nullptr},
    {SURFACE_RED_RED_LED_STYLE, 19, 13, FILES_SURFACE, SURFACE_BUTTONS "Red_Red_LED_Button", nullptr},
    {SURFACE_PRE_POST_STYLE, 15, 13, FILES_SURFACE_DISABLED, SURFACE_BUTTONS "Pre_Post_Button", nullptr},
    {SURFACE_PRE_POST_ON_STYLE, 15, 13, FILES_SURFACE_ON_ONLY, SURFACE_BUTTONS "Pre_Post_Button", nullptr},
    {SURFACE_MIX_ASSIGN_STYLE, 15, 13, FILES_SURFACE_DISABLED, SURFACE_BUTTONS "Mix_Assign_Button", nullptr},
    {SURFACE_MIX_ASSIGN_ON_STYLE, 15, 13, FILES_SURFACE_ON_ONLY, SURFACE_BUTTONS "Mix_Assign_Button", nullptr},
    {SURFACE_GREEN_OVAL_STYLE, 19, 13, FILES_SURFACE_OVAL, SURFACE_BUTTONS "Green_Oval_Button", nullptr},
    {SURFACE_GREY_OVAL_STYLE, 19, 13, FILES_SURFACE_OVAL, SURFACE_BUTTONS "Grey_Oval_Button", nullptr},
};

#undef SURFACE_BUTTONS

constexpr int kFileStyleCount = static_cast<int>(sizeof(kFileStyles) / sizeof(kFileStyles[0]));
// mFileSets in the header has 31 slots indexed by row, so a row added here needs a slot there too,
// or LoadFileStyle would index past the array.
static_assert(kFileStyleCount == 31, "31 styles are loaded from files");

// At 46 by 106 this gives a pressed picture of about 45 by 104, leaving half a pixel free at each
// side and one pixel at top and bottom.
constexpr float kEQTypePressedScale = 0.98f;

// Returns -1 for a style without a row, which GetSwitchImages takes as the sign to paint it.
int FileStyleRow(eSwitchStyle style)
{
    for (int row = 0; row < kFileStyleCount; ++row)
    {
        if (kFileStyles[row].mStyle == style)
        {
            return row;
        }
    }
    return -1;
}

// The suffix of a picture of the layouts whose three pictures per state follow one rule.
const char* const kSuffixes[][2][cSwitchImages::kDisplayStates] = {
    // FILES_SAME_FOR_BOTH_STATES
    {{"_Up.png", "_Down.png", "_Disabled.png"}, {"_Up.png", "_Down.png", "_Disabled.png"}},
    // FILES_HELP_BUTTON
    {{"_Up.png", "_Up.png", "_Disabled.png"}, {"_Down.png", "_Down.png", "_Disabled.png"}},
    // FILES_SURFACE
    {{"_Off_Up.png", "_Off_Down.png", "_Off_Up.png"}, {"_On_Up.png", "_On_Down.png", "_On_Up.png"}},
    // FILES_SURFACE_DISABLED
    {{"_Off_Up.png", "_Off_Down.png", "_Disabled.png"}, {"_On_Up.png", "_On_Down.png", "_Disabled.png"}},
    // FILES_SURFACE_ON_ONLY
    {{"_On_Up.png", "_On_Down.png", "_Disabled.png"}, {"_On_Up.png", "_On_Down.png", "_Disabled.png"}},
    // FILES_SURFACE_OVAL
    {{"_Up.png", "_Down.png", "_Up.png"}, {"_Up.png", "_Down.png", "_Up.png"}},
};

// Maps a layout to its row in kSuffixes, so the two must keep the same order. FILES_UP_ONLY and
// FILES_TRANSPORT have no row and give -1; FileStylePicture handles both before it asks for a
// suffix.
int SuffixRow(eFileLayout layout)
{
    switch (layout)
    {
    case FILES_SAME_FOR_BOTH_STATES:
        return 0;
    case FILES_HELP_BUTTON:
        return 1;
    case FILES_SURFACE:
        return 2;
    case FILES_SURFACE_DISABLED:
        return 3;
    case FILES_SURFACE_ON_ONLY:
        return 4;
    case FILES_SURFACE_OVAL:
        return 5;
    default:
        return -1;
    }
}
} // namespace

// Equal keys give equal hashes, as QHash requires; different keys may share one. For square sizes
// width and height cancel out, so 40 by 40 and 64 by 64 with style 3 both give 3 before the seed,
// and operator== tells them apart.
uint qHash(const cSwitchStyleManager::sCacheKey& key, uint seed)
{
    return static_cast<uint>(key.mWidth ^ key.mHeight ^ key.mStyle) ^ seed;
}

// The resources must be registered before the first LoadPixmap, which looks pictures up by their
// ":/" path; doing it here puts it ahead of every load by this manager.
cSwitchStyleManager::cSwitchStyleManager()
{
    // The pictures of the file styles are compiled into this library.
    Q_INIT_RESOURCE(SwitchPictures);
}

// Pointers handed out earlier dangle after this, so the manager has to outlive every user of its
// sets.
cSwitchStyleManager::~cSwitchStyleManager()
{
    while (!mOwnedSets.empty())
    {
        delete mOwnedSets.front();
        mOwnedSets.pop_front();
    }
}

UBYTE cSwitchStyleManager::GetNumberOfStates(eSwitchStyle style)
{
    // The style is a plain enum used as an array index, so both ends are checked. Zero tells the
    // callers here that the style has no pictures.
    if (style < 0 || style >= NUMBER_OF_SWITCH_STYLES)
    {
        return 0;
    }
    return kNumberOfStates[style];
}

int cSwitchStyleManager::NumberOfFileStyles()
{
    return kFileStyleCount;
}

eSwitchStyle cSwitchStyleManager::FileStyle(int row)
{
    return kFileStyles[row].mStyle;
}

QString cSwitchStyleManager::FileStylePicture(int row, UBYTE state, int displayState)
{
    const sFileStyle& file = kFileStyles[row];
    // Covers styles with fewer states than their layout could name: the skip styles have one
    // state, so state 1 gives an empty path and the on pictures are not asked for.
    if (state >= GetNumberOfStates(file.mStyle))
    {
        return QString();
    }
    const QString base = QString::fromLatin1(file.mBase);
    switch (file.mLayout)
    {
    case FILES_UP_ONLY:
        // State 1 of EQ_LF_TYPE_STYLE gives ":/Switches/EQ_LF_Type_Switch_46x106_State_1_Up.png".
        // The empty path for the other two display states makes LoadFileStyle leave those slots
        // for the derived pictures.
        return displayState == cSwitchImages::UP ? base + QString("%1_Up.png").arg(state) : QString();
    case FILES_TRANSPORT:
        if (displayState == cSwitchImages::DISABLED)
        {
            return QString::fromLatin1(file.mDisabled);
        }
        // PLAY_STYLE in state 1, pressed, gives ":/Icons/Play" + "_down" + "on.png".
        return base + (displayState == cSwitchImages::UP ? "_up" : "_down") + (state == 0 ? "off.png" : "on.png");
    default:
        // HELP_BUTTON_STYLE in state 1, up, uses suffix row 1 and gives
        // ":/Buttons/HelpButton_40x40_Down.png". The display state is used as an index and must be
        // 0 to 2.
        return base + kSuffixes[SuffixRow(file.mLayout)][state][displayState];
    }
}

// Takes over the set and returns the same pointer. Each set must pass through here exactly once,
// since a second entry would be deleted twice.
cSwitchImages* cSwitchStyleManager::Own(cSwitchImages* images)
{
    mOwnedSets.push_back(images);
    return images;
}

cSwitchImages* cSwitchStyleManager::LoadFileStyle(int row)
{
    // The set is kept per row and not in mCache, so requests of different sizes for one file style
    // share a single set.
    if (mFileSets[row])
    {
        return mFileSets[row];
    }
    const sFileStyle& file = kFileStyles[row];
    const UBYTE states = GetNumberOfStates(file.mStyle);
    auto* images = new cSwitchImageFiles(states);
    images->SetSize(file.mWidth, file.mHeight);
    for (UBYTE state = 0; state < states; ++state)
    {
        for (int displayState = 0; displayState < cSwitchImages::kDisplayStates; ++displayState)
        {
            const QString picture = FileStylePicture(row, state, displayState);
            if (!picture.isEmpty())
            {
                // The Latin-1 copy lives until this statement ends, so the character pointer is
                // valid during the call and no longer.
                images->LoadPixmap(state, static_cast<cSwitchImages::eDisplayState>(displayState),
                                   picture.toLatin1().constData());
            }
        }
    }
    // Both derivations read the up pictures and the nominal size, so they have to follow SetSize
    // and the loading loop.
    if (file.mLayout == FILES_UP_ONLY)
    {
        images->CreatePressedImages(kEQTypePressedScale);
        images->GenerateDisabledImages();
    }
    mFileSets[row] = images;
    return Own(images);
}

cSwitchImages* cSwitchStyleManager::GetSwitchImages(const QSize& size, eSwitchStyle style)
{
    const sCacheKey key{size.width(), size.height(), static_cast<int>(style)};
    // Sets of file styles are never put in this cache, so requests for them miss here and are
    // answered from mFileSets.
    auto cached = mCache.constFind(key);
    if (cached != mCache.constEnd())
    {
        return *cached;
    }
    // The lower test also catches negative values. A rejected style is not cached, so each further
    // request for it is logged again.
    if (style <= CUSTOM_STYLE || style >= NUMBER_OF_SWITCH_STYLES)
    {
        LOG_ERROR("Unhandled switch style!");
        return nullptr;
    }
    const int row = FileStyleRow(style);
    if (row >= 0)
    {
        return LoadFileStyle(row);
    }
    cSwitchImages* images = PaintStyle(size, style);
    if (!images)
    {
        LOG_ERROR("Unhandled switch style!");
        return nullptr;
    }
    // Ownership is taken before the choice about caching, so a set that is not cached is still
    // deleted with the manager.
    Own(images);
    // Styles 38 to 40 are built anew for every request.
    if (style < GREEN_RED_STYLE || style > DARK_PANEL_STYLE)
    {
        mCache.insert(key, images);
    }
    return images;
}
