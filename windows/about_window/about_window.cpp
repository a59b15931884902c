/*
 * Builds the About window from aboutLayout and wires its timer and click handlers. Form_Load
 * records the time of day, and each timer tick compares it with the current time. Once five
 * seconds have passed, the window unloads itself and shows the crossword window, telling screen
 * readers that a new crossword is ready. Escape or the close image unloads the window at once.
 * Label4 and Label5 pass their text to the desktop shell, Label5's text as a mailto address.
 */
#include "windows/about_window/about_window.h"

#include "controls/image_box.h"
#include "controls/label.h"
#include "controls/shape.h"
#include "form/builder.h"
#include "form/clock.h"
#include "form/shell.h"
#include "windows/about_window/about_layout.h"
#include "windows/forms.h"
#include "windows/main_window/main_window.h"

#include <QTimer>

namespace about_window {
namespace {

// Seconds, compared against differences of secondsSinceMidnight.
constexpr float displayTime = 5.0f;

template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

void openWithShell(QWidget* owner, const QString& file)
{
    // Whether the desktop could open it or not, the window shows nothing.
    // No parameters and no directory: empty strings, not null ones.
    form::shell().execute(owner, QByteArrayLiteral("Open"), file.toLocal8Bit(), QByteArray(""), QByteArray(""),
                             form::showNormal);
}

} // namespace

AboutWindow::AboutWindow() : Window(aboutLayout().window)
{
    // Image records are collected in layout order so their pictures load as one batch; the nth
    // take below then matches the nth ImageRecord that the second loop meets.
    std::vector<form::ImageRecord> images;
    for (const Control& control : aboutLayout().controls)
        if (const auto* image = std::get_if<form::ImageRecord>(&control))
            images.push_back(*image);
    form::PictureBatch pictures(images);
    std::size_t nextPicture = 0;

    for (const Control& control : aboutLayout().controls) {
        std::visit(Overloaded{
                       [this](const form::LabelRecord& r) { label_[r.name.number - 1] = form::build(client(), r); },
                       [&](const form::ImageRecord& r) {
                           // The record numbered 9 becomes Image9; any other image record is taken
                           // as the close image.
                           controls::ImageBox* box = form::build(client(), r, pictures.take(nextPicture++));
                           (r.name.number == 9 ? image9_ : imgSalir_) = box;
                       },
                       [this](const form::ShapeRecord& r) { form::build(client(), r); },
                       [this](const form::LineRecord& r) { form::build(client(), r); },
                   },
                   control);
    }
    // Built after the loop, so Label(4), Label(5) and imgSalir_ exist before the connections below
    // use them.
    timer1_ = form::build(this, aboutLayout().timer);
    connect(timer1_, &QTimer::timeout, this, &AboutWindow::Timer1_Timer);
    connect(imgSalir_, &controls::ImageBox::clicked, this, &AboutWindow::imgSalir_Click);
    connect(Label(4), &controls::Label::clicked, this, &AboutWindow::Label4_Click);
    connect(Label(5), &controls::Label::clicked, this, &AboutWindow::Label5_Click);
    // Read as the window activates, after its title: the window takes
    // neither keys nor clicks to be read by.
    setAccessibleDescription(contentsSaid());
}

void AboutWindow::Form_Load()
{
    startTime_ = float(form::clock().secondsSinceMidnight());
}

void AboutWindow::Timer1_Timer()
{
    float elapsed = float(form::clock().secondsSinceMidnight()) - startTime_;
    // For example, if the window opened at 86398 s and the tick comes at 2 s, elapsed is -86396
    // plus secondsPerDay, which gives 4 when that constant is 86400.
    if (elapsed < 0)
        elapsed += float(form::secondsPerDay); // midnight fell since the window opened
    // Before five seconds have passed, the tick returns and the timer keeps running.
    if (elapsed < displayTime)
        return;
    // Stopping first means no further tick arrives during the handover. Form1() recreates the
    // crossword window if it was released, so the crossword window comes back new.
    timer1_->stop();
    Form2().unload();
    Form1().show();
    Form1()->sayNewCrossword();
}

void AboutWindow::Form_KeyPress(std::int16_t& keyAscii)
{
    // Escape closes the window only while the close image is visible within this window.
    const bool closeVisible = imgSalir_->isVisibleTo(this);
    if (keyAscii == form::KeyEscape && closeVisible)
        imgSalir_Click();
}

void AboutWindow::imgSalir_Click()
{
    Form2().unload();
}

void AboutWindow::Label4_Click()
{
    openWithShell(this, Label(4)->text());
}

void AboutWindow::Label5_Click()
{
    // The label's text is used exactly as it stands, after the mailto: prefix.
    openWithShell(this, QStringLiteral("mailto:") + Label(5)->text());
}

QString AboutWindow::contentsSaid() const
{
    // Decoded as UTF-8 because the summary contains accented letters.
    return QString::fromUtf8(aboutLayout().spoken);
}

} // namespace about_window
