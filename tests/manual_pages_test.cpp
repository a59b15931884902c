#include <QFile>
#include <QRegularExpression>
#include <QTest>

// The Spanish manual page is a translation of the English one, kept by hand.
// Translated prose cannot be compared, but what a translation leaves as it
// is can: the same sections in the same order, each with as many list
// entries, and in each the same game texts (MUY BIEN, SALIR), key names
// that are codes (F10), numbers, file paths and options. A fact changed in
// one page only shows up as a difference there.
namespace {

struct Section {
    QString heading;
    int entries = 0;
    QStringList kept; // what a translation does not change, in order
};

struct Page {
    QStringList title; // the .TH arguments
    QList<Section> sections;
};

// A request's arguments: words, or double-quoted strings.
QStringList arguments(const QString& line)
{
    static const QRegularExpression argument(R"("([^"]*)\"|(\S+))");
    QStringList found;
    for (const QRegularExpressionMatch& match : argument.globalMatch(line))
        found << (match.hasCaptured(1) ? match.captured(1) : match.captured(2));
    return found;
}

QStringList kept(QString text)
{
    text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    // A file path, an option, a word in capitals of two or more characters
    // (digits allowed after the first letter), or a number; none of them
    // inside another word.
    static const QRegularExpression token(
        R"((?<![\w/-])(/[^\s"]+|-\w[\w-]*|\p{Lu}[\p{Lu}\d]+(?!\w)|\d+(?!\w)))");
    QStringList found;
    for (const QRegularExpressionMatch& match : token.globalMatch(text))
        found << match.captured(1);
    return found;
}

Page read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(path));
    Page page;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral(".\\\"")))
            continue;
        if (line.startsWith(QStringLiteral(".TH "))) {
            page.title = arguments(line.mid(4));
        } else if (line.startsWith(QStringLiteral(".SH "))) {
            page.sections.append({line.mid(4), 0, {}});
        } else if (!page.sections.isEmpty()) {
            Section& section = page.sections.last();
            if (line == QStringLiteral(".TP"))
                ++section.entries;
            else if (line.startsWith(u'.'))
                section.kept += kept(arguments(line).mid(1).join(u' '));
            else
                section.kept += kept(line);
        }
    }
    return page;
}

QStringList headings(const Page& page)
{
    QStringList found;
    for (const Section& section : page.sections)
        found << section.heading;
    return found;
}

} // namespace

class ManualPagesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sameTitleButTheSectionName();
    void sameNumberOfSections();
    void sectionsSayTheSame_data();
    void sectionsSayTheSame();
    void tokensKeptByATranslation_data();
    void tokensKeptByATranslation();

private:
    Page english_;
    Page spanish_;
};

void ManualPagesTest::initTestCase()
{
    english_ = read(QStringLiteral(MANUAL_PAGE_EN));
    spanish_ = read(QStringLiteral(MANUAL_PAGE_ES));
    QVERIFY(!english_.sections.isEmpty());
    QVERIFY(!spanish_.sections.isEmpty());
}

// Name, section, date and version; only the name of the manual's section
// ("Games") is translated.
void ManualPagesTest::sameTitleButTheSectionName()
{
    QCOMPARE(english_.title.size(), 5);
    QCOMPARE(spanish_.title.size(), 5);
    QCOMPARE(spanish_.title.mid(0, 4), english_.title.mid(0, 4));
}

void ManualPagesTest::sameNumberOfSections()
{
    QVERIFY2(english_.sections.size() == spanish_.sections.size(),
             qPrintable(QStringLiteral("English: %1\nSpanish: %2")
                            .arg(headings(english_).join(", "), headings(spanish_).join(", "))));
}

void ManualPagesTest::sectionsSayTheSame_data()
{
    QTest::addColumn<int>("englishEntries");
    QTest::addColumn<int>("spanishEntries");
    QTest::addColumn<QStringList>("englishKept");
    QTest::addColumn<QStringList>("spanishKept");
    const qsizetype count = std::min(english_.sections.size(), spanish_.sections.size());
    for (qsizetype i = 0; i < count; ++i) {
        const Section& en = english_.sections[i];
        const Section& es = spanish_.sections[i];
        QTest::addRow("%s / %s", qPrintable(en.heading), qPrintable(es.heading))
            << en.entries << es.entries << en.kept << es.kept;
    }
}

void ManualPagesTest::sectionsSayTheSame()
{
    QFETCH(int, englishEntries);
    QFETCH(int, spanishEntries);
    QFETCH(QStringList, englishKept);
    QFETCH(QStringList, spanishKept);
    QCOMPARE(spanishEntries, englishEntries);
    QCOMPARE(spanishKept, englishKept);
}

// What the comparison rests on: the tokens it finds, and those it must
// leave alone because a translation changes them or they are not facts.
void ManualPagesTest::tokensKeptByATranslation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("tokens");
    QTest::newRow("game texts") << "Aparece MUY BIEN (correcta) o MUY MAL" << QStringList{"MUY", "BIEN", "MUY", "MAL"};
    QTest::newRow("key code") << "F10 or a tap of Alt" << QStringList{"F10"};
    QTest::newRow("numbers") << "58 cells, from 16 to 256 pixels" << QStringList{"58", "16", "256"};
    QTest::newRow("path with digits") << "/usr/share/man/es/man6/vastrelo.6.gz Esta"
                                      << QStringList{"/usr/share/man/es/man6/vastrelo.6.gz"};
    QTest::newRow("option") << "\\-platform name" << QStringList{"-platform"};
    QTest::newRow("dashes and hyphens") << "vastrelo \\- crossword, well-known" << QStringList{};
    QTest::newRow("capitalised words") << "Enter, Esc, Qt, I" << QStringList{};
    QTest::newRow("accented capitals") << "AÑO, Año" << QStringList{"AÑO"};
}

void ManualPagesTest::tokensKeptByATranslation()
{
    QFETCH(QString, text);
    QFETCH(QStringList, tokens);
    QCOMPARE(kept(text), tokens);
}

QTEST_APPLESS_MAIN(ManualPagesTest)
#include "manual_pages_test.moc"
