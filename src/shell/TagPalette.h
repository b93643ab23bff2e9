#pragma once

#include "shell/PaletteButtons.h"
#include "shell/PictureButton.h"

#include <QList>
#include <QWidget>

namespace bp {

// The tag palette: 26 picture buttons that offer the menu commands a second time.
class TagPalette : public QWidget
{
    Q_OBJECT

public:
    explicit TagPalette(QWidget *parent = nullptr);

    // The design size of the client area.
    QSize sizeHint() const override;

    static constexpr int kClientWidth = 2250, kClientHeight = 5805;
    static constexpr int kLeft = 2955, kTop = 1665;

    using ButtonDesign = PaletteButtonDesign;
    static const QList<ButtonDesign> &buttons();

signals:
    void buttonClicked(const QString &name);
};

} // namespace bp
