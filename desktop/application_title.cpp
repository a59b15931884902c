/*
 * Holds the program's title in one static string that both accessors share.
 */
#include "desktop/application_title.h"

namespace desktop {
namespace {

QString& title()
{
    static QString t;
    return t;
}

} // namespace

QString applicationTitle() { return title(); }
void setApplicationTitle(const QString& t) { title() = t; }

} // namespace desktop
