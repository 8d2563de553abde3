/*
 * Fills the picture sets from tables that pair a member with a resource path, and keeps them in
 * one manager made on first use. Instance runs the manager's constructor, which registers the
 * resources, builds the icon, fader and texture sets and then loads its own pictures; Release
 * deletes the manager and the sets with it. One Load serves the three classes whose tables hold
 * pointers to members, while the fader caps use two parallel arrays, so that they can also be
 * fetched by style number. The level table at the end stands apart from the loading: it searches
 * ascending levels for a meter step.
 */
#include "Oru-Core/Components/Pictures/ImageManager.h"

#include "Oru-Core/UIModel/Model/LazyInstance.h"

#include <QString>

// The pictures are compiled into this library; a resource bundle is initialised from the global namespace.
static void InitialiseConsolePictures()
{
    Q_INIT_RESOURCE(ConsolePictures);
}

namespace
{
// One row of a loading table. The pointer to member names a field without naming an object, so the
// table can be constant and Load supplies the set to fill. The path is only pointed to, which
// suits the string literals used below.
template <class tSet>
struct tImageFile
{
    QImage tSet::*mMember;
    const char* mResource;
};

// The row count is deduced from the table, so a row can be added without changing a number
// elsewhere. An image member that has no row keeps its default, a null image.
template <class tSet, size_t tCount>
void Load(tSet* set, const tImageFile<tSet> (&files)[tCount])
{
    for (const tImageFile<tSet>& file : files)
    {
        set->*file.mMember = QImage(QString::fromLatin1(file.mResource));
    }
}

// In member order: 23 icons, then (after the LED pair) 12.
const tImageFile<cIconImages> kIconFiles[] = {
    {&cIconImages::mAmpersand_20x20, ":/Icons/Ampersand_20x20.png"},
    {&cIconImages::mUser_20x20, ":/Icons/User_20x20.png"},
    {&cIconImages::mFactory_20x20, ":/Icons/Factory_20x20.png"},
    {&cIconImages::mUSB_20x20, ":/Icons/USB_20x20.png"},
    {&cIconImages::mRed_Cross_18x18, ":/Icons/Red_Cross_18x18.png"},
    {&cIconImages::mGreen_Tick_18x18, ":/Icons/Green_Tick_18x18.png"},
    {&cIconImages::mBlue_Exclamation_18x18, ":/Icons/Blue_Exclamation_18x18.png"},
    {&cIconImages::mDustbinIcon_60x63, ":/Icons/DustbinIcon_60x63.png"},
    {&cIconImages::mDustbinIcon_21x22, ":/Icons/DustbinIcon_21x22.png"},
    {&cIconImages::mError_44x44, ":/Icons/Error_44x44.png"},
    {&cIconImages::mWarning_44x44, ":/Icons/Warning_44x44.png"},
    {&cIconImages::mWarning_22x22, ":/Icons/Warning_22x22.png"},
    {&cIconImages::mYellow_Warning_18x18, ":/Icons/Yellow_Warning_18x18.png"},
    {&cIconImages::mQuestion_44x44, ":/Icons/Question_44x44.png"},
    {&cIconImages::mInformation_44x44, ":/Icons/Information_44x44.png"},
    {&cIconImages::mPadlock_12x12, ":/Icons/Padlock_12x12.png"},
    {&cIconImages::mShut_Down_14x14, ":/Icons/Shut_Down_14x14.png"},
    {&cIconImages::mShut_Down_44x44, ":/Icons/Shut_Down_44x44.png"},
    {&cIconImages::mBackspace_50x9, ":/Icons/Backspace_50x9.png"},
    {&cIconImages::mLanguagesIcon_24x24, ":/Icons/LanguagesIcon_24x24.png"},
    {&cIconImages::mSmallRecord, ":/Icons/SmallRecord.png"},
    {&cIconImages::mSmallPlay, ":/Icons/SmallPlay.png"},
    {&cIconImages::mSmallPause, ":/Icons/SmallPause.png"},
    {&cIconImages::mUser_17x20, ":/Icons/User_17x20.png"},
    {&cIconImages::mPadlock_17x20, ":/Icons/Padlock_17x20.png"},
    {&cIconImages::mScene_16x20, ":/Icons/Scene_16x20.png"},
    {&cIconImages::mOn_29x22, ":/Icons/On_29x22.png"},
    {&cIconImages::mOff_29x22, ":/Icons/Off_29x22.png"},
    {&cIconImages::mGreenDisc, ":/Icons/GreenDisc.png"},
    {&cIconImages::mStore, ":/Icons/Store.png"},
    {&cIconImages::mEdit, ":/Icons/Edit.png"},
    {&cIconImages::mDelete, ":/Icons/Delete.png"},
    {&cIconImages::mEmbedded_Recall, ":/Icons/Embedded_Recall.png"},
    {&cIconImages::mRecall_Filter_Icon_20x20, ":/Icons/Recall_Filter_Icon_20x20.png"},
    {&cIconImages::mScene_Safe_Icon_20x20, ":/Icons/Scene_Safe_Icon_20x20.png"},
};

// In fader-style order.
QImage cFaderImages::*const kFaderMembers[cFaderImages::kNumberOfImages] = {
    &cFaderImages::mFader_GEQ_Overview_9x4,         &cFaderImages::mFader_GEQ_FCS960_21x33,
    &cFaderImages::mFader_GEQ_FCS960_7x12,          &cFaderImages::mFader_GEQ_dbx2231_21x40,
    &cFaderImages::mFader_GEQ_dbx2231_14x27,        &cFaderImages::mFader_GEQ_dbx2231_9x16,
    &cFaderImages::mFader_GEQ_DN360_21x40,          &cFaderImages::mFader_GEQ_DN360_14x27,
    &cFaderImages::mFader_GEQ_DN360_9x16,           &cFaderImages::mFader_GEQ_MinorityReport_21x30,
    &cFaderImages::mFader_GEQ_MinorityReport_14x20, &cFaderImages::mFader_GEQ_MinorityReport_9x16,
    &cFaderImages::mFader_GEQ_BadScience_21x40,     &cFaderImages::mFader_GEQ_BadScience_14x27,
    &cFaderImages::mFader_GEQ_BadScience_9x16,
};
// Must keep the same order as kFaderMembers, because the constructor joins the two by index: entry
// 3 of both is the dbx2231 cap of 21x40. An entry too many fails to compile, but one too few
// compiles and leaves a null pointer at the end.
const char* const kFaderFiles[cFaderImages::kNumberOfImages] = {
    ":/Faders/Fader_GEQ_Overview_9x4.png",         ":/Faders/Fader_GEQ_FCS960_21x33.png",
    ":/Faders/Fader_GEQ_FCS960_7x12.png",          ":/Faders/Fader_GEQ_dbx2231_21x40.png",
    ":/Faders/Fader_GEQ_dbx2231_14x27.png",        ":/Faders/Fader_GEQ_dbx2231_9x16.png",
    ":/Faders/Fader_GEQ_DN360_21x40.png",          ":/Faders/Fader_GEQ_DN360_14x27.png",
    ":/Faders/Fader_GEQ_DN360_9x16.png",           ":/Faders/Fader_GEQ_MinorityReport_21x30.png",
    ":/Faders/Fader_GEQ_MinorityReport_14x20.png", ":/Faders/Fader_GEQ_MinorityReport_9x16.png",
    ":/Faders/Fader_GEQ_BadScience_21x40.png",     ":/Faders/Fader_GEQ_BadScience_14x27.png",
    ":/Faders/Fader_GEQ_BadScience_9x16.png",
};

// Row order carries no meaning here, as each row names its own member.
const tImageFile<cTextureImages> kTextureFiles[] = {
    {&cTextureImages::mBrushed_Aluminium_800x410, ":/Textures/Brushed_Aluminium_800x410.png"},
    {&cTextureImages::mDark_Grey_Vinyl_800x600, ":/Textures/Dark_Grey_Vinyl_800x600.png"},
    {&cTextureImages::mDark_Grey_Vinyl_Specular_800x600, ":/Textures/Dark_Grey_Vinyl_Specular_800x600.png"},
    {&cTextureImages::mGreen_Vinyl_800x400, ":/Textures/Green_Vinyl_800x400.png"},
    {&cTextureImages::mBlack_Foam_30x260, ":/Textures/Black_Foam_30x260.png"},
    {&cTextureImages::mRed_Construction_Lines_Tilable_364x364,
     ":/Textures/Red_Construction_Lines_Tilable_364x364.png"},
    {&cTextureImages::mDark_Reflective_Glass_800x250, ":/Textures/Dark_Reflective_Glass_800x250.png"},
    {&cTextureImages::mDark_Reflective_Glass_130x60, ":/Textures/Dark_Reflective_Glass_130x60.png"},
    {&cTextureImages::mBlue_Powder_Coat_760x235, ":/Textures/Blue_Powder_Coat_760x235.png"},
    {&cTextureImages::mBlue_Brushed_Aluminium_800x410, ":/Textures/Blue_Brushed_Aluminium_800x410.png"},
};

// The paths cannot be derived from the member names: the two XLR files have a space where the
// members have an underscore, and the LED pictures lie directly under the root.
const tImageFile<cImageManager> kManagerFiles[] = {
    {&cImageManager::mXLR_Female, ":/Sockets/XLR Female.png"},
    {&cImageManager::mXLR_Male, ":/Sockets/XLR Male.png"},
    {&cImageManager::mPhono_white, ":/Sockets/Phono_white.png"},
    {&cImageManager::mPhono_red, ":/Sockets/Phono_red.png"},
    {&cImageManager::mPhono_black, ":/Sockets/Phono_black.png"},
    {&cImageManager::mRJ45, ":/Sockets/RJ45.png"},
    {&cImageManager::mUSB, ":/Sockets/USB.png"},
    {&cImageManager::mUSB_Play, ":/Sockets/USB_Play.png"},
    {&cImageManager::mUSB_Rec, ":/Sockets/USB_Rec.png"},
    {&cImageManager::mTarvo_Logo_290x110, ":/Logos/Tarvo_Logo_290x110.png"},
    {&cImageManager::mRTALogo_32x235, ":/Logos/RTALogo_32x235.png"},
    {&cImageManager::mGEQConstQLogo, ":/Logos/GEQConstQLogo.png"},
    {&cImageManager::mGEQNonConstQLogo, ":/Logos/GEQNonConstQLogo.png"},
    {&cImageManager::mGEQRevaVLogo, ":/Logos/GEQRevaVLogo.png"},
    {&cImageManager::mGEQHybridLogo, ":/Logos/GEQHybridLogo.png"},
    {&cImageManager::mRTALED_Off_5x5, ":/RTALED_Off_5x5.png"},
    {&cImageManager::mRTALED_On_5x5, ":/RTALED_On_5x5.png"},
};

// Image returns a reference, so the null image for an unknown style has to be an object that
// outlives the call.
const QImage kNoImage;
} // namespace

cIconImages::cIconImages()
    : mLEDImages(nullptr)
{
    Load(this, kIconFiles);
    // Has to follow Load, since the pair copies the two icons just decoded; made earlier, it would
    // hold null images. The order is off, then on. The copies share their pixels with the icons.
    mLEDImages = new sLEDImagePair{mRed_Cross_18x18, mGreen_Tick_18x18};
}

cIconImages::~cIconImages()
{
    // The set owns the pair, which is why copying a set is disabled in the class: two sets would
    // delete the same pair.
    delete mLEDImages;
}

cFaderImages::cFaderImages()
{
    for (int i = 0; i < kNumberOfImages; ++i)
    {
        // The same index picks the member and its file.
        this->*kFaderMembers[i] = QImage(QString::fromLatin1(kFaderFiles[i]));
    }
}

cFaderImages::~cFaderImages() = default;

const QImage& cFaderImages::Image(int style) const
{
    // Both ends are tested because the style is a signed int: -1 and 15 give the null image, 0 and
    // 14 are the first and last caps.
    if (style < 0 || style >= kNumberOfImages)
    {
        return kNoImage;
    }
    return this->*kFaderMembers[style];
}

cTextureImages::cTextureImages()
{
    Load(this, kTextureFiles);
}

cTextureImages::~cTextureImages() = default;

namespace
{
tLazyInstance<cImageManager> gInstance;
} // namespace

// The lambda stands inside a member function, so it may call the private constructor, and it is
// passed as the way to make the manager when one is needed.
cImageManager* cImageManager::Instance()
{
    return gInstance.Get([] { return new cImageManager; });
}

void cImageManager::Release()
{
    // Pointers to the manager or to its sets must not be used after this. QImage copies taken
    // earlier stay valid, because they share ownership of their pixels. If there is no manager,
    // deleting null does nothing.
    delete gInstance.Take();
}

cImageManager::cImageManager()
{
    // Must come first: until the resources are registered, the paths starting with ":/" find
    // nothing and the pictures would load as null images.
    InitialiseConsolePictures();
    mIconImages = new cIconImages;
    mFaderImages = new cFaderImages;
    mTextureImages = new cTextureImages;
    Load(this, kManagerFiles);
}

cImageManager::~cImageManager()
{
    delete mIconImages;
    delete mFaderImages;
    delete mTextureImages;
}

// Keeps the pointer and does not copy the levels, so the array must outlive the table. The second
// argument is the last index, not the count: a table of 3 levels passes 2.
sLevelStepTable::sLevelStepTable(const SWORD* levels, UBYTE lastIndex)
    : mLevels(levels)
    , mLastIndex(lastIndex)
{
}

// A binary search. With the levels -100, -50, 0 and last index 2, level -60 first tests -50, which
// moves high to 1, then -100, which moves low to 1, and the step is 1. Level -50 gives 1 too, as
// an equal entry does not count as below.
UBYTE sLevelStepTable::FindStep(SWORD level) const
{
    // Handles levels at or beyond the top entry, and so guarantees that the search below has an
    // answer. With a last index of 0 the levels are not read at all.
    if (mLastIndex == 0 || mLevels[mLastIndex] <= level)
    {
        return mLastIndex;
    }
    // The first entry at or above the level, by halving [low, high]; the entry at high is above it.
    int low = 0;
    int high = mLastIndex;
    while (low < high)
    {
        // Rounds down, so middle stays below high and both branches shrink the range; the loop
        // must end.
        const int middle = (low + high) / 2;
        if (mLevels[middle] >= level)
        {
            high = middle;
        }
        else
        {
            low = middle + 1;
        }
    }
    // The result cannot exceed mLastIndex, so it fits a UBYTE.
    return static_cast<UBYTE>(low);
}
