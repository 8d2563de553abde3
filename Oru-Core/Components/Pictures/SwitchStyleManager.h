#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Pictures/SwitchStyle.h"

#include <QHash>
#include <QSize>

#include <array>
#include <deque>

class cSwitchImages;

// Turns a switch style and a widget size into a shared picture set, and knows each style's number of states.
// Sets are painted here at the requested size (cached by size and style), painted by the graphics factory, or
// loaded once from the program's picture files at their fixed size (one set for every size). The manager owns
// every set it builds and deletes them when it goes, oldest first; callers never delete a set. One manager in
// the program, kept by the user-interface manager holder. GUI thread; the cache is not locked.
class cSwitchStyleManager
{
public:
    cSwitchStyleManager();
    virtual ~cSwitchStyleManager();

    cSwitchStyleManager(const cSwitchStyleManager&) = delete;
    cSwitchStyleManager& operator=(const cSwitchStyleManager&) = delete;

    // The set for the size and style; CUSTOM_STYLE and values above 58 are logged ("Unhandled switch style!") and
    // give null. Styles 38 to 40 build a new set on every request.
    cSwitchImages* GetSwitchImages(const QSize& size, eSwitchStyle style);

    // 3 for the EQ type styles, 1 for the skip styles, 2 for the others; 0 for CUSTOM_STYLE and unknown values.
    static UBYTE GetNumberOfStates(eSwitchStyle style);

    // The number of sets the manager has built and owns.
    size_t GetNumberOfOwnedSets() const { return mOwnedSets.size(); }

    // The number of styles loaded from picture files, and the resource path of one of their pictures (empty for a
    // slot the style does not fill).
    static int NumberOfFileStyles();
    static eSwitchStyle FileStyle(int row);
    static QString FileStylePicture(int row, UBYTE state, int displayState);

private:
    struct sCacheKey
    {
        int mWidth;
        int mHeight;
        int mStyle;
        bool operator==(const sCacheKey& other) const
        {
            return mWidth == other.mWidth && mHeight == other.mHeight && mStyle == other.mStyle;
        }
    };
    friend uint qHash(const sCacheKey& key, uint seed);

    cSwitchImages* LoadFileStyle(int row);
    // The painted styles; null for a style that is not painted.
    cSwitchImages* PaintStyle(const QSize& size, eSwitchStyle style);
    cSwitchImages* Own(cSwitchImages* images);

    QHash<sCacheKey, cSwitchImages*> mCache;
    std::array<cSwitchImages*, 31> mFileSets{};
    std::deque<cSwitchImages*> mOwnedSets;
};
