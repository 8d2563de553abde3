/*
 * Builds placeholder pages; the titled constructor delegates to the plain one, so name and help
 * tag are set before the toolbar is added as the page's child.
 */
#include "Oru-Core/TouchScreen/Forms/BlankPage.h"

#include "Oru-Core/Components/Frames/ToolbarWidget.h"

cBlankPage::cBlankPage(const QString& name, const QString& helpTag, QWidget* parent)
    : cFormBase(parent)
{
    setObjectName(name);
    SetHelpTag(helpTag);
}

cBlankPage::cBlankPage(const QString& name, const QString& helpTag, const QString& title, QWidget* parent)
    : cBlankPage(name, helpTag, parent)
{
    mToolbar = new cNorthToolbar(this);
    mToolbar->setObjectName(QStringLiteral("mNorthToolbar"));
    mToolbar->setGeometry(5, 0, 790, 40);
    mToolbar->SetTitle(title);
}
