/*
 * A proxy style over the toolkit's own takes over only menu entries. An unticked non-exclusive
 * checkable entry is redrawn from a copy of its option marked not checkable; every other control
 * is drawn by the base style unchanged.
 */
#include "ui/program_style.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace {

class ProgramStyle : public QProxyStyle {
 public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuItem && item != nullptr &&
        item->checkType == QStyleOptionMenuItem::NonExclusive && !item->checked) {
      // Drawn as a plain entry; the text keeps its place beside the menu's check column.
      QStyleOptionMenuItem unticked(*item);
      unticked.checkType = QStyleOptionMenuItem::NotCheckable;
      QProxyStyle::drawControl(element, &unticked, painter, widget);
      return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

}  // namespace

// The application takes ownership of the style.
void InstallProgramStyle() { QApplication::setStyle(new ProgramStyle); }
