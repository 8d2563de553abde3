/*
 * Single pictures go through two caches, first the decoded QImage and then the QPixmap made from
 * it, so asking for both forms of a picture reads its file once. Switch sets are built from a
 * table of file names by MakeSet and kept as owned pointers. The enum values index the tables and
 * caches directly, so enums and tables must change together. The installed instance is a plain
 * pointer that does not own its object.
 */
#include "Oru-Core/Components/Pictures/AMMImages.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Pictures/SwitchImages.h"

namespace
{
// The order must follow ePicture, since the value is the index: FADER_KNOB is 8 and picks
// ":/AMM/Fader_knob.png".
const char* const kResources[cAMMImages::NUMBER_OF_PICTURES] = {
    ":/AMM/Top.png",
    ":/AMM/Mid.png",
    ":/AMM/NOM_logo.png",
    ":/AMM/Pelmic_logo.png",
    ":/AMM/Highlight_box.png",
    ":/AMM/groove.png",
    ":/AMM/Ch_name_box.png",
    ":/AMM/Fader.png",
    ":/AMM/Fader_knob.png",
    ":/AMM/Fader_selected.png",
    ":/AMM/Meter_Knob.png",
    ":/AMM/Meter-main_empty.png",
    ":/AMM/Meter-main_full.png",
    ":/AMM/Meter-main_bypassed.png",
    ":/AMM/Meter-Top_empty.png",
    ":/AMM/Meter-Top_full.png",
    ":/AMM/Speaker-On.png",
    ":/AMM/Speaker-Off.png",
};

// A set's files: for state 0 and state 1 the up, down and third look; a null third look is generated from the
// state's up picture.
struct sSetFiles
{
    const char* mFiles[2][cSwitchImages::kDisplayStates];
};

// One row for each eSet value, in the same order. A row leaves the third look null for both states
// or for neither, so a set is either generated or loaded as a whole.
const sSetFiles kSets[cAMMImages::NUMBER_OF_SETS] = {
    {{{":/AMM/Setup_off_latched.png", ":/AMM/Setup_off_pressed.png", nullptr},
      {":/AMM/Setup_on_latched.png", ":/AMM/Setup_on_pressed.png", nullptr}}},
    {{{":/AMM/Off.png", ":/AMM/Off.png", nullptr}, {":/AMM/On.png", ":/AMM/On.png", nullptr}}},
    {{{":/AMM/Chair_off.png", ":/AMM/Chair_off.png", ":/AMM/Chair_DIS.png"},
      {":/AMM/Chair_on.png", ":/AMM/Chair_on.png", ":/AMM/Chair_DIS.png"}}},
    {{{":/AMM/Solo_off.png", ":/AMM/Solo_off.png", ":/AMM/Solo_DIS.png"},
      {":/AMM/Solo_on.png", ":/AMM/Solo_on.png", ":/AMM/Solo_DIS.png"}}},
    {{{":/AMM/BM-Off.png", ":/AMM/BM-Off.png", ":/AMM/BM-Off.png"},
      {":/AMM/BM-On.png", ":/AMM/BM-On.png", ":/AMM/BM-On.png"}}},
    {{{":/AMM/InOut_off_latched.png", ":/AMM/InOut_off_pressed.png", nullptr},
      {":/AMM/InOut_on_latched.png", ":/AMM/InOut_on_pressed.png", nullptr}}},
};

cAMMImages* sInstalled = nullptr;
} // namespace

cAMMImages::~cAMMImages()
{
    // Destroying an instance that is not the installed one must leave the installed pointer alone.
    if (sInstalled == this)
    {
        sInstalled = nullptr;
    }
    for (cSwitchImages*& set : mSets)
    {
        // Pointers handed out by GetSet end here, so their users must not outlive this object.
        delete set;
        set = nullptr;
    }
}

QPixmap cAMMImages::GetPixmap(ePicture picture)
{
    const int index = static_cast<int>(picture);
    if (index < 0 || index >= NUMBER_OF_PICTURES)
    {
        // Get logs the bad index and returns a null image, which becomes a null pixmap.
        return QPixmap::fromImage(Get(picture));
    }
    if (mPixmaps[index].isNull())
    {
        mPixmaps[index] = QPixmap::fromImage(Get(picture));
    }
    return mPixmaps[index];
}

QImage cAMMImages::Get(ePicture picture)
{
    const int index = static_cast<int>(picture);
    if (index < 0 || index >= NUMBER_OF_PICTURES)
    {
        LOG_ERROR("Unknown automixer picture %d", index);
        return QImage();
    }
    if (mPictures[index].isNull())
    {
        // The count rises before the read, so failed attempts count too: two requests for an
        // unreadable file add 2.
        ++mReadCount;
        mPictures[index] = QImage(QString::fromLatin1(kResources[index]));
    }
    return mPictures[index];
}

cSwitchImages* cAMMImages::GetSet(eSet set)
{
    const int index = static_cast<int>(set);
    if (index < 0 || index >= NUMBER_OF_SETS)
    {
        LOG_ERROR("Unknown automixer switch set %d", index);
        return nullptr;
    }
    // Unlike a picture, a set is made only once, even if some of its files could not be read,
    // because the pointer is then no longer null.
    if (!mSets[index])
    {
        mSets[index] = MakeSet(set);
    }
    return mSets[index];
}

cSwitchImages* cAMMImages::MakeSet(eSet set) const
{
    const sSetFiles& files = kSets[set];
    auto* images = new cSwitchImageFiles(2);
    // State 0's up picture sets the size for the whole set. It is read directly here, so
    // mReadCount does not change.
    images->SetSize(QImage(QString::fromLatin1(files.mFiles[0][0])).size());
    bool generate = false;
    for (UBYTE state = 0; state < 2; ++state)
    {
        for (int look = 0; look < cSwitchImages::kDisplayStates; ++look)
        {
            if (const char* file = files.mFiles[state][look])
            {
                images->LoadPixmap(state, static_cast<cSwitchImages::eDisplayState>(look), file);
            }
            else
            {
                generate = true;
            }
        }
    }
    // Generation waits until both states are loaded, because it needs their up pictures, and one
    // call serves both.
    if (generate)
    {
        images->GenerateDisabledImages();
    }
    return images;
}

cAMMImages* cAMMImages::Installed() { return sInstalled; }

// This replaces the previous pointer without deleting its object; null uninstalls.
void cAMMImages::Install(cAMMImages* images) { sInstalled = images; }
