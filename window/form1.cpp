// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form1.h"

#include <QLabel>
#include <QScreen>
#include <algorithm>
#include <utility>

#include "demonstration/layout.h"
#include "window/accessibility.h"
#include "window/fonts.h"
#include "window/logo.h"
#include "window/openlink.h"
#include "window/panel.h"
#include "window/picture.h"
#include "window/readout.h"
#include "window/screen.h"
#include "window/scrollbar.h"
#include "window/texts.h"

namespace {

namespace layout = demonstration::layout;

constexpr QRect rect(layout::Box box) { return {box.left, box.top, box.width, box.height}; }
constexpr QPoint corner(layout::Box box) { return {box.left, box.top}; }

// The places of demonstration/layout.h, which the page shares.
constexpr QSize kClientSize{layout::kFormWidth, layout::kFormHeight};
constexpr QRect kPic = rect(layout::kPic);
constexpr QPoint kEtiqn1 = corner(layout::kEtiqn1);
constexpr QPoint kEtiqn2 = corner(layout::kEtiqn2);
constexpr QPoint kEtiqreflex = corner(layout::kEtiqreflex);
constexpr QPoint kImage1 = corner(layout::kImage1);
constexpr QRect kPanel1 = rect(layout::kPanel1);
constexpr QRect kEtiqr = rect(layout::kEtiqr);  // within Panel1
constexpr QRect kEtiqi = rect(layout::kEtiqi);  // within Panel1
constexpr QRect kN1scroll = rect(layout::kN1scroll);
constexpr QRect kN2scroll = rect(layout::kN2scroll);
constexpr QSize kImage1Size{layout::kImage1.width, layout::kImage1.height};
// The character height of the window's own face.
constexpr int kFormFace = 11;

// A label drawn from its top-left corner, with no background of its own.
QLabel* makeLabel(QWidget* parent, const QString& caption, const QFont& font) {
    auto* label = new QLabel(caption, parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// An auto-sized label keeps its top-left corner and fits its text.
void setAutoSizeCaption(QLabel& label, const QString& caption) {
    label.setText(caption);
    label.adjustSize();
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    installAccessibility();
    setFont(msSansSerif(kFormFace));
    setFixedSize(kClientSize);
    // The controls sit at fixed pixels round a picture that cannot be
    // mirrored: under a right-to-left layout (Qt's -reverse) the window
    // stays as it is, rather than mirror its sliders, labels and readouts
    // within an unmirrored window, where they would read and move backwards.
    setLayoutDirection(Qt::LeftToRight);

    pic = new TPicture(demonstration_.canvas(), this);
    pic->move(kPic.topLeft());

    using demonstration::Text;
    const auto text = [this](Text which) { return QString::fromUtf8(demonstration_.text(which)); };
    etiqn1 = makeLabel(this, text(Text::kLabelN1), timesNewRoman(layout::kLabelHeight));
    etiqn1->move(kEtiqn1);
    etiqn1->adjustSize();
    etiqn2 = makeLabel(this, text(Text::kLabelN2), timesNewRoman(layout::kLabelHeight));
    etiqn2->move(kEtiqn2);
    etiqn2->adjustSize();

    // Created after pic, so it paints over the picture; while shown it takes
    // the mouse over its box.
    etiqreflex = makeLabel(this, QString::fromStdString(demonstration_.noticeText()),
                           timesNewRoman(layout::kNoticeHeight));
    QPalette red = etiqreflex->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    etiqreflex->setPalette(red);
    etiqreflex->move(kEtiqreflex);
    etiqreflex->adjustSize();
    etiqreflex->hide();

    Image1 = new TLogo(this);
    Image1->move(kImage1);

    Panel1 = new TPanel(this);
    Panel1->setGeometry(kPanel1);
    // Drawn as labels are; a new readout repaints only the digits that
    // changed.
    etiqr = new TReadout(text(Text::kRefraction), Panel1);
    etiqr->setFont(timesNewRoman(layout::kReadoutHeight, true));
    etiqr->setGeometry(kEtiqr);
    etiqi = new TReadout(text(Text::kIncidence), Panel1);
    etiqi->setFont(timesNewRoman(layout::kReadoutHeight, true));
    etiqi->setGeometry(kEtiqi);
    // Opaque, in the panel's own colour: a new readout at every mouse move
    // then repaints the readout alone, not the panel and the window beneath.
    etiqr->setAutoFillBackground(true);
    etiqi->setAutoFillBackground(true);

    n1scroll = new TScrollBar("n1", this);
    n1scroll->setGeometry(kN1scroll);
    n1scroll->setValue(demonstration_.position(demonstration::Slider::N1));
    n2scroll = new TScrollBar("n2", this);
    n2scroll->setGeometry(kN2scroll);
    n2scroll->setValue(demonstration_.position(demonstration::Slider::N2));
    // Each slider is labelled by its index label, which reads its value.
    etiqn1->setBuddy(n1scroll);
    etiqn2->setBuddy(n2scroll);
    setTabOrder(n1scroll, n2scroll);
    n1scroll->setFocus();
    word();

    // Connected only now: setting up the sliders is no change by the user.
    connect(pic, &TPicture::mouseDown, this, &TForm1::picMouseDown);
    connect(pic, &TPicture::mouseMove, this, &TForm1::picMouseMove);
    connect(n1scroll, &QScrollBar::valueChanged, this, &TForm1::n1scrollChange);
    connect(n2scroll, &QScrollBar::valueChanged, this, &TForm1::n2scrollChange);
    connect(Image1, &TLogo::clicked, this, &TForm1::onzorvelclick);

    // Centred in the screen's available area, the corner kept on the
    // screen; with the window manager's frame once it is known.
    centreOnScreen(*this);

    FormCreate();
}

TForm1::~TForm1() { delete pic; }

QSize TForm1::layoutSize() { return kClientSize; }

void TForm1::layOut(qreal scale, QPointF origin) {
    const auto at = [scale](QPointF from, QPoint p) {
        return QPoint(qRound(from.x() + p.x() * scale), qRound(from.y() + p.y() * scale));
    };
    const auto box = [&at](QPointF from, const QRect& r) {
        return QRect(at(from, r.topLeft()),
                     at(from, r.bottomRight() + QPoint(1, 1)) - QPoint(1, 1));
    };
    const auto face = [scale](int pixels) { return std::max(1, qRound(pixels * scale)); };

    setFont(msSansSerif(face(kFormFace)));
    pic->place(origin + QPointF(kPic.topLeft()) * scale, scale);
    const std::pair<QLabel*, QPoint> labels[] = {
        {etiqn1, kEtiqn1}, {etiqn2, kEtiqn2}, {etiqreflex, kEtiqreflex}};
    for (const auto& [label, place] : labels) {
        label->setFont(timesNewRoman(
            face(label == etiqreflex ? layout::kNoticeHeight : layout::kLabelHeight)));
        label->move(at(origin, place));
        label->adjustSize();
    }
    Image1->move(at(origin, kImage1));
    Image1->setFixedSize(face(kImage1Size.width()), face(kImage1Size.height()));
    Panel1->setGeometry(box(origin, kPanel1));
    // The readouts from the panel's own corner, which is whole.
    const QPointF inPanel = origin + QPointF(kPanel1.topLeft()) * scale - QPointF(Panel1->pos());
    for (const auto& [readout, place] : {std::pair{etiqr, kEtiqr}, std::pair{etiqi, kEtiqi}}) {
        readout->setFont(timesNewRoman(face(layout::kReadoutHeight), true));
        readout->setGeometry(box(inPanel, place));
    }
    n1scroll->setGeometry(box(origin, kN1scroll));
    n2scroll->setGeometry(box(origin, kN2scroll));
}

void TForm1::FormCreate() {
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    demonstration::Update start;
    start.changed = demonstration::kPixels | demonstration::kIndexLabels |
                    demonstration::kReadouts | demonstration::kNotice;
    start.pixels.whole = true;
    showUpdate(start);
}

void TForm1::n1scrollChange() {
    showUpdate(demonstration_.slide(demonstration::Slider::N1, n1scroll->value()));
    emit indexChanged();
}

void TForm1::n2scrollChange() {
    showUpdate(demonstration_.slide(demonstration::Slider::N2, n2scroll->value()));
    emit indexChanged();
}

void TForm1::picMouseMove(Qt::MouseButtons buttons, std::int32_t x, std::int32_t y) {
    if (buttons.testFlag(Qt::LeftButton)) {
        showUpdate(demonstration_.press(x, y));
    }
}

void TForm1::picMouseDown(Qt::MouseButtons buttons, std::int32_t x, std::int32_t y) {
    picMouseMove(buttons, x, y);
    if (buttons.testFlag(Qt::LeftButton)) {
        emit sourcePressed();
    }
}

void TForm1::stepSource(int dx, int dy, bool large) {
    showUpdate(demonstration_.step(dx, dy, large));
}

void TForm1::togglePictureFocus() {
    if (pic->hasFocus()) {
        QWidget* back = beforePicture_ != nullptr ? beforePicture_.data() : n1scroll;
        back->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    beforePicture_ = focusWidget();
    pic->setFocus(Qt::ShortcutFocusReason);
}

QWidget& TForm1::pictureArea() const { return *pic; }

QString TForm1::pictureHelp() const { return text("picture.help"); }

QString TForm1::text(std::string_view key) const { return catalogueText(language(), key); }

void TForm1::setLanguage(catalogue::Language language) {
    if (language == this->language()) {
        return;
    }
    const demonstration::Update update = demonstration_.setLanguage(language);
    word();
    showUpdate(update);
    emit languageChanged();
}

void TForm1::word() {
    // The program's name, which every language keeps.
    setWindowTitle(QStringLiteral("Réfraction"));
    pic->setAccessibleName(text("picture.name"));
    pic->setAccessibleDescription(pictureHelp());
    setAutoSizeCaption(*etiqreflex, QString::fromStdString(demonstration_.noticeText()));
    Panel1->setAccessibleName(text("panel.name"));
    n1scroll->setAccessibleName(text("slider.n1"));
    n2scroll->setAccessibleName(text("slider.n2"));
    Image1->word(language());
}

QString TForm1::announcement() const { return QString::fromUtf8(demonstration_.description()); }

void TForm1::showUpdate(const demonstration::Update& update) {
    using demonstration::Text;
    const auto text = [this](Text which) { return QString::fromUtf8(demonstration_.text(which)); };
    if (update.changed & demonstration::kIndexLabels) {
        setAutoSizeCaption(*etiqn1, text(Text::kLabelN1));
        setAutoSizeCaption(*etiqn2, text(Text::kLabelN2));
    }
    // The readouts first: Qt gathers the boxes of the widgets to repaint in
    // the order they asked, and adds the readouts' two boxes to each other at
    // little cost, then the picture's many to them at once, where adding each
    // readout's to the picture's would go through all of them twice.
    if (update.changed & demonstration::kReadouts) {
        etiqi->setText(text(Text::kIncidence));
        etiqr->setText(text(Text::kRefraction));
    }
    if (update.changed & demonstration::kPixels) {
        pic->updatePixels(update.pixels);
    }
    if (update.changed & demonstration::kNotice) {
        etiqreflex->setVisible(demonstration_.notice());
    }
}

void TForm1::onzorvelclick() { (void)openlink(linkaddress); }
