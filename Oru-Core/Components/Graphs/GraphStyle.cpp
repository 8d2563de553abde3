/*
 * Manages the look of a graph, chiefly the lifetime of its font and the late measuring of that
 * font. Each style owns a separate heap copy of its QFont, so copying, assigning and destroying
 * styles never touches another style's font. Metrics may be unknown at first; EnsureMetrics fills
 * them in on demand, and copies take over both the numbers and the flag.
 */
#include "Oru-Core/Components/Graphs/GraphStyle.h"

#include "Oru-Core/Components/Pictures/TextDisplay.h"

#include <QFont>

#include <utility>

// An entry without a font gets a default QFont, so mFont can be dereferenced by the copy
// constructor.
sGraphStyleData::sGraphStyleData(const sFontEntry& textStyle, int leftMargin, int labelGap, int plotGap,
                                 int bottomMargin, const QColor& firstGridColour, const QColor& secondGridColour,
                                 const QColor& backgroundColour, const QColor& textColour)
    : mFont(new QFont(textStyle.mFont ? *textStyle.mFont : QFont()))
    , mMetricsKnown(textStyle.mMetricsKnown)
    , mAscent(textStyle.mAscent)
    , mDescent(textStyle.mDescent)
    , mTextHeight(textStyle.mHeight)
    , mLeftMargin(leftMargin)
    , mLabelGap(labelGap)
    , mPlotGap(plotGap)
    , mBottomMargin(bottomMargin)
    , mFirstGridColour(firstGridColour)
    , mSecondGridColour(secondGridColour)
    , mBackgroundColour(backgroundColour)
    , mTextColour(textColour)
{
}

// Sharing the pointer instead would make two destructors delete the same font.
sGraphStyleData::sGraphStyleData(const sGraphStyleData& other)
    : mFont(new QFont(*other.mFont))
    , mMetricsKnown(other.mMetricsKnown)
    , mAscent(other.mAscent)
    , mDescent(other.mDescent)
    , mTextHeight(other.mTextHeight)
    , mLeftMargin(other.mLeftMargin)
    , mLabelGap(other.mLabelGap)
    , mPlotGap(other.mPlotGap)
    , mBottomMargin(other.mBottomMargin)
    , mFirstGridColour(other.mFirstGridColour)
    , mSecondGridColour(other.mSecondGridColour)
    , mBackgroundColour(other.mBackgroundColour)
    , mTextColour(other.mTextColour)
{
}

sGraphStyleData& sGraphStyleData::operator=(const sGraphStyleData& other)
{
    if (this != &other)
    {
        // The only allocation happens here, before anything in this object changes. After the swap
        // the local copy holds the old font and deletes it at the end of the block.
        sGraphStyleData copy(other);
        std::swap(mFont, copy.mFont);
        mMetricsKnown = other.mMetricsKnown;
        mAscent = other.mAscent;
        mDescent = other.mDescent;
        mTextHeight = other.mTextHeight;
        mLeftMargin = other.mLeftMargin;
        mLabelGap = other.mLabelGap;
        mPlotGap = other.mPlotGap;
        mBottomMargin = other.mBottomMargin;
        mFirstGridColour = other.mFirstGridColour;
        mSecondGridColour = other.mSecondGridColour;
        mBackgroundColour = other.mBackgroundColour;
        mTextColour = other.mTextColour;
    }
    return *this;
}

sGraphStyleData::~sGraphStyleData()
{
    delete mFont;
}

void sGraphStyleData::EnsureMetrics()
{
    if (mMetricsKnown)
    {
        return;
    }
    // The shared measuring of the text widgets, on an entry of this style's font.
    sFontEntry entry{mFont, false, 0, 0, 0};
    // The entry only borrows mFont, and the results are copied out before it goes out of scope.
    // Later calls return at the flag and keep these numbers.
    const sFontEntry& measured = MeasuredFontEntry(entry);
    mAscent = measured.mAscent;
    mDescent = measured.mDescent;
    mTextHeight = measured.mHeight;
    mMetricsKnown = true;
}

sGraphStyleData PanelGraphStyle(const QFont& font, const QColor& firstGridColour, const QColor& secondGridColour,
                                const QColor& backgroundColour, const QColor& textColour)
{
    sFontEntry entry;
    InitFontEntry(entry, font);
    sGraphStyleData made(entry, 0, 3, 1, 0, firstGridColour, secondGridColour, backgroundColour, textColour);
    // The style has made its own copy by now, so the temporary entry's font is released here.
    delete entry.mFont;
    return made;
}
