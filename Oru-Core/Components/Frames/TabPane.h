#pragma once

#include <QPixmap>
#include <QWidget>

class QStackedWidget;
struct sTabWidgetStyle;

// The stack of a tab widget's pages, with the style's painted background (fetched from the graphics factory
// after each resize, only copied when painting) and page margins. Style sheets are ignored. GUI thread.
class cTabPane : public QWidget
{
    Q_OBJECT

public:
    cTabPane(const sTabWidgetStyle* style, QWidget* parent);
    ~cTabPane() override;

    // Nothing for a null page or one already held.
    void AddPage(QWidget* page);
    // A page that is not held is logged and dropped.
    void SetCurrentPage(QWidget* page);
    QWidget* GetCurrentPage() const;
    void SetContentsMargins(int left, int top, int right, int bottom);
    QStackedWidget* GetStack() const { return mStack; }
    const QPixmap& GetBackground() const { return mBackground; }
    virtual void setStyleSheet(const QString& styleSheet);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QStackedWidget* mStack;
    const sTabWidgetStyle* mStyle;
    QPixmap mBackground;
};
