#pragma once

#include "Oru-Core/Components/Controls/ItemPairLayout.h"

#include <QRect>

class cTextDisplay;
class QWidget;

// A layout of two text displays side by side on one baseline (a value and its units): the pair is centred
// vertically and placed at the left, in the middle or at the right of the layout's rectangle.
class cTwinTextLayout : public cItemPairLayout
{
    Q_OBJECT

public:
    // The horizontal placement of the pair (the user-interface utility's alignment values).
    enum eAlignment
    {
        ALIGN_LEFT = 0,
        ALIGN_CENTRE = 1,
        ALIGN_RIGHT = 2,
    };

    explicit cTwinTextLayout(QWidget* parent);

    void SetWidgets(QWidget* first, QWidget* second, int alignment);

    // Places two displays in the rectangle: each gets its size hint (a negative dimension as -1; an absent display
    // counts as -1 by -1 with ascent 0); the pair is centred vertically on the first's height, the display with the
    // larger font ascent at the top and the other lower by the difference, so both share a baseline; the second
    // follows the first. An unknown alignment is logged and places the pair at x 0. Absent displays are skipped.
    static void PlaceTextDisplays(const QRect& rect, cTextDisplay* first, cTextDisplay* second, int alignment);

    // The layout holds only the two widgets given to SetWidgets: another item is deleted.
    void addItem(QLayoutItem* item) override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    cTextDisplay* Display(int index) const;

    int mAlignment = ALIGN_CENTRE;
};
