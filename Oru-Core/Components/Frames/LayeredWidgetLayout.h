#pragma once

#include <QLayout>
#include <QList>
#include <QMetaType>
#include <QRect>

#include <array>

class QWidgetItem;
class cColouredWidget;

// The layer a widget is placed on over a page; a higher layer lies above a lower one. Of a fixed type, so
// that a value out of range can be carried and refused.
enum eUILayer : int
{
    eUILayerForm = 0,
    eUILayerUnused = 1,
    eUILayerFormPopup = 2,
    eUILayerSidePanel = 3,
    eUILayerContextMenu = 4,
    eUILayerKeyboard = 5,
    eUILayerMessage = 6,
    eUILayerHelp = 7,
};

constexpr int kNumberOfUILayers = 8;

// The request to place one widget: the widget (not owned), its geometry in the coordinates of the layout's
// rectangle (the screen's), its layer, and whether it lies modally on the grey shade.
struct sLayeredWidgetDetail
{
    QWidget* mWidget = nullptr;
    QRect mRect;
    eUILayer mLayer = eUILayerForm;
    bool mModal = false;
};

Q_DECLARE_METATYPE(sLayeredWidgetDetail)

// Stacks widgets on eight layers above a fixed rectangle: layer order first, then within a layer the order in
// which they were added (a later widget lies above an earlier one). A modal widget lies on a translucent grey
// shade (155,155,155 at alpha 150) that covers the whole rectangle, so nothing below can be touched; a touch on
// the shade is passed to the widget's slot ExternalCloseRequest(QPoint) (shade coordinates, the screen's).
//
// The layout never moves its widgets: it only places them when they are added and reports them as its items.
// It owns its items, records and shades, not the placed widgets; a placed widget that is destroyed leaves its
// layers with it. Misuse (a null widget, a layer outside 0 to 7) is logged and dropped. GUI thread.
class cLayeredWidgetLayout : public QLayout
{
    Q_OBJECT

public:
    cLayeredWidgetLayout(QRect rect, QWidget* parent);
    ~cLayeredWidgetLayout() override;

    cLayeredWidgetLayout(const cLayeredWidgetLayout&) = delete;
    cLayeredWidgetLayout& operator=(const cLayeredWidgetLayout&) = delete;

    // Replaces the first widget of layer 0, if any, by this one, over the whole rectangle, not modal.
    void SetBaseWidget(QWidget* widget);
    // The widget is not looked for on the layers: callers remove it first.
    void AddWidgetToLayer(sLayeredWidgetDetail detail);
    // Removes the widget from every layer that holds it; a widget on none changes nothing.
    void RemoveWidgetFromLayer(QWidget* widget);

    const QRect& GetRect() const { return mRect; }
    // The records of a layer in stacking order (empty for a layer outside 0 to 7).
    QList<sLayeredWidgetDetail> GetLayerDetails(int layer) const;
    // The shade of a modal widget, null when the widget is not on a layer modally.
    cColouredWidget* GetShade(const QWidget* widget) const;

    // QLayout: items numbered layer by layer from layer 0.
    void addItem(QLayoutItem* item) override;
    Qt::Orientations expandingDirections() const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

private slots:
    void PlacedWidgetDestroyed(QObject* object);

private:
    struct sEntry
    {
        sLayeredWidgetDetail mDetail;
        QWidgetItem* mItem = nullptr;
        cColouredWidget* mShade = nullptr;
    };

    // Layer and index within it of an item numbered across the layers; false beyond the last item.
    bool FindIndex(int index, int* layer, int* position) const;
    bool IsPlaced(const QWidget* widget) const;
    void Restack();

    QRect mRect;
    std::array<QList<sEntry>, kNumberOfUILayers> mLayers;
};
