#include "form/builder.h"

#include "accessibility/accessibility.h"
#include "controls/check_box.h"
#include "controls/frame.h"
#include "controls/image_box.h"
#include "controls/label.h"
#include "controls/shape.h"
#include "controls/text_box.h"
#include "form/fatal_error.h"
#include "pictures/failure.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>
#include <algorithm>
#include <initializer_list>
#include <utility>

namespace form {
namespace {

Qt::Alignment alignmentOf(Align a)
{
    switch (a) {
    case Align::Left: return Qt::AlignLeft | Qt::AlignVCenter;
    case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Centre: return Qt::AlignCenter;
    }
    return Qt::AlignLeft;
}

using ColourOf = std::pair<QPalette::ColorRole, Colour>;

// The colours a record gives a control, set in one change of its palette:
// each change resolves the whole palette again.
void setColours(QWidget* w, std::initializer_list<ColourOf> colours)
{
    QPalette p = w->palette();
    for (const auto& [role, c] : colours)
        p.setColor(role, toQColor(c));
    w->setPalette(p);
}

// The control fills its background with its window colour.
void fillBackground(QWidget* w)
{
    w->setBackgroundRole(QPalette::Window);
    w->setAutoFillBackground(true);
}

void place(QWidget* w, const Name& name, const TwipsRect& rect)
{
    w->setObjectName(nameOf(name));
    w->setGeometry(toPixels(rect));
}

// A picture that fails to decode ends the program: no box may silently
// stay empty.
[[noreturn]] void reportUndecodable(const QString& path, const QString& error)
{
    fatalError(QStringLiteral("No se puede leer la imagen %1: %2").arg(path, error));
}

// The file is read once, for its picture and its click point alike; a
// cursor without a click point inside it is as unreadable as a broken
// picture.
QCursor loadCursor(const QString& path)
{
    const pictures::PictureFile file(path);
    QString error;
    const pictures::PictureRef picture = file.decode(QSize(32, 32), QSize(), &error);
    if (!picture)
        reportUndecodable(path, error);
    const std::optional<QPoint> hotSpot = file.hotSpot();
    if (!hotSpot)
        reportUndecodable(path, pictures::describe(pictures::Failure::NotACursor));
    return QCursor(QPixmap::fromImage(picture->image()), hotSpot->x(), hotSpot->y());
}

} // namespace

QString nameOf(const Name& name)
{
    QString s = QString::fromLatin1(name.family);
    if (name.number)
        s += QString::number(name.number);
    return s;
}

TextBox* build(QWidget* parent, const TextBoxRecord& r)
{
    auto* box = new TextBox(parent);
    place(box, r.name, r.rect);
    box->setFont(toQFont(r.font));
    box->setAlignment(alignmentOf(r.align));
    setColours(box, {{QPalette::Text, r.fore}});
    box->setAccessibleName(QString::fromUtf8(r.accessibleName));
    box->setAccessibleDescription(QString::fromUtf8(r.accessibleDescription));
    accessibility::readTextWhenClicked(box);
    return box;
}

Frame* build(QWidget* parent, const FrameRecord& r)
{
    auto* frame = new Frame(QString::fromUtf8(r.caption), parent);
    place(frame, r.name, r.rect);
    frame->setFont(toQFont(r.font));
    setColours(frame, {{QPalette::Window, r.back}, {QPalette::WindowText, r.fore}});
    fillBackground(frame);
    return frame;
}

CheckBox* build(QWidget* frame, const CheckBoxRecord& r)
{
    auto* box = new CheckBox(frame);
    place(box, r.name, r.rect);
    box->setText(QString::fromUtf8(r.caption));
    box->setFont(toQFont(r.font));
    box->setBoxAtRight(r.boxAtRight);
    box->setMarkSpoken(r.markSpoken);
    // The standard check box text colour, not the frame's caption colour.
    setColours(box, {{QPalette::Window, r.back}, {QPalette::WindowText, systemColour(18)}});
    fillBackground(box);
    return box;
}

Label* build(QWidget* parent, const LabelRecord& r)
{
    auto* label = new Label(QString::fromUtf8(r.caption), parent, r.announced);
    place(label, r.name, r.rect);
    label->setFont(toQFont(r.font));
    // Captions start at the top of their label, however tall it is.
    label->setAlignment((alignmentOf(r.align) & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
    label->setWordWrap(r.wordWrap);
    label->setTextFormat(Qt::PlainText);
    if (r.back) {
        setColours(label, {{QPalette::WindowText, r.fore}, {QPalette::Window, *r.back}});
        fillBackground(label);
    } else {
        setColours(label, {{QPalette::WindowText, r.fore}});
    }
    if (r.toolTip)
        label->setToolTip(QString::fromUtf8(r.toolTip));
    label->setVisible(r.visible);
    return label;
}

namespace {

QSize drawnSize(const ImageRecord& box, qreal ratio)
{
    return toPixels(box.rect).size() * ratio;
}

// What a shown box fills with its picture: all of it inside its border,
// whose lines are whole device pixels. A hidden box draws nothing.
QSize shownSize(const ImageRecord& box, qreal ratio)
{
    if (!box.visible)
        return {};
    const int border = box.border ? std::max(1, qRound(ratio)) : 0;
    return drawnSize(box, ratio) - QSize(2 * border, 2 * border);
}

std::vector<pictures::Request> requests(std::span<const ImageRecord> boxes, qreal ratio)
{
    std::vector<pictures::Request> all;
    for (const ImageRecord& box : boxes)
        all.push_back({box.picture ? QString::fromLatin1(box.picture) : QString(), drawnSize(box, ratio),
                       shownSize(box, ratio)});
    return all;
}

// Without a screen yet, the ratio is the scale factor Qt will apply; where a
// platform adds its own (a high-density screen), the window decodes its
// pictures again when it is built.
qreal expectedDevicePixelRatio()
{
    bool valid = false;
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&valid);
    return valid && factor > 0 ? factor : 1.0;
}

} // namespace

PictureBatch::PictureBatch(std::span<const ImageRecord> boxes)
    : requests_(requests(boxes, qApp->devicePixelRatio())), batch_(requests_)
{
}

pictures::PictureRef PictureBatch::take(std::size_t index)
{
    pictures::Batch::Result result = batch_.take(index);
    if (!result.picture && !requests_[index].path.isEmpty())
        reportUndecodable(requests_[index].path, result.error);
    return result.picture;
}

void PictureBatch::startEarly(std::span<const ImageRecord> boxes)
{
    pictures::Batch::startEarly(requests(boxes, expectedDevicePixelRatio()));
}

ImageBox* build(QWidget* parent, const ImageRecord& r, pictures::PictureRef picture)
{
    auto* box = new ImageBox(parent);
    place(box, r.name, r.rect);
    box->setBorder(r.border);
    box->setPicture(std::move(picture));
    box->setEnabled(r.enabled);
    if (r.cursor)
        box->setCursor(loadCursor(QString::fromLatin1(r.cursor)));
    if (r.toolTip)
        box->setToolTip(QString::fromUtf8(r.toolTip));
    if (r.accessibleName)
        box->setAccessibleName(QString::fromUtf8(r.accessibleName));
    box->setVisible(r.visible);
    return box;
}

Shape* build(QWidget* parent, const ShapeRecord& r)
{
    const auto colour = [](std::optional<Colour> c) { return c ? std::optional(toQColor(*c)) : std::nullopt; };
    auto* shape = new Shape(toPixels(r.rect), {r.kind, colour(r.fill), colour(r.border), r.borderWidth}, parent);
    shape->setObjectName(nameOf(r.name));
    return shape;
}

Line* build(QWidget* parent, const LineRecord& r)
{
    auto* line = new Line(QPoint(twips(r.x1), twips(r.y1)), QPoint(twips(r.x2), twips(r.y2)), parent);
    line->setObjectName(nameOf(r.name));
    return line;
}

QTimer* build(QObject* parent, const TimerRecord& r)
{
    auto* timer = new QTimer(parent);
    timer->setObjectName(nameOf(r.name));
    timer->setInterval(r.interval);
    if (r.enabled)
        timer->start();
    return timer;
}

QAction* build(QMenuBar* menuBar, const MenuRecord& r)
{
    QAction* action = menuBar->addAction(QString::fromUtf8(r.caption));
    action->setObjectName(nameOf(r.name));
    return action;
}

void setTabOrder(std::vector<TabStop> stops)
{
    std::stable_sort(stops.begin(), stops.end(),
                     [](const TabStop& a, const TabStop& b) { return a.first < b.first; });
    std::erase_if(stops, [](const TabStop& s) { return !(s.second->focusPolicy() & Qt::TabFocus); });
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1].second, stops[i].second);
}

} // namespace form
