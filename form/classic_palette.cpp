#include "form/classic_palette.h"

namespace form {

namespace {

QPalette build()
{
    const QColor black(0x00, 0x00, 0x00);
    const QColor white(0xFF, 0xFF, 0xFF);
    const QColor face(0xC0, 0xC0, 0xC0);     // window and button faces
    const QColor shadow(0x80, 0x80, 0x80);   // the dark half of an etched line
    const QColor midlight(0xDF, 0xDF, 0xDF);
    // Selected text stays black, so its background must stay light.
    const QColor selection(0xA6, 0xCA, 0xF0);

    const struct {
        QPalette::ColorRole role;
        QColor colour;
    } roles[] = {
        {QPalette::Window, face},           {QPalette::WindowText, black},
        {QPalette::Base, white},            {QPalette::AlternateBase, face},
        {QPalette::Text, black},            {QPalette::BrightText, white},
        {QPalette::Button, face},           {QPalette::ButtonText, black},
        {QPalette::Light, white},           {QPalette::Midlight, midlight},
        {QPalette::Mid, shadow},            {QPalette::Dark, shadow},
        {QPalette::Shadow, black},          {QPalette::Highlight, selection},
        {QPalette::HighlightedText, black}, {QPalette::Link, QColor(0x00, 0x00, 0xFF)},
        {QPalette::LinkVisited, QColor(0x80, 0x00, 0x80)},
        {QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1)}, {QPalette::ToolTipText, black},
        {QPalette::PlaceholderText, shadow},
    };
    QPalette palette;
    for (const auto& r : roles)
        palette.setColor(r.role, r.colour);
    // Dimmed text, where a control is disabled, is grey on every face.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, shadow);
    return palette;
}

} // namespace

QPalette classicPalette()
{
    // Built once: every window opened and every system colour a layout names
    // reads it, and every role in it is fixed, so nothing can make it differ.
    static const QPalette palette = build();
    return palette;
}

} // namespace form
