#include "controls/check_box.h"
#include "screens.h"
#include "support.h"
#include "windows/main_window/main_window.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <tuple>

// The program on a screen of the test's own with the Spanish keyboard,
// typed into as a player types: letters, accents with the dead key or the
// compose key, or through an input method, with Enter, Down or Up between
// them, while the program is stopped for a moment, as a busy machine stops
// it. Every letter must land in the cell it was typed for, in the order
// typed. The cells are read back as a screen reader reads them.
namespace {

const QString mainTitle = QStringLiteral("VASTRELO # 1 KESTIA, LUVEN Y GRISOL");
const QString boxTitle = QStringLiteral("VASTRELO");

// Whether a tool ran to its end and said it succeeded.
bool succeeds(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.setStandardOutputFile(QProcess::nullDevice());
    tool.setStandardErrorFile(QProcess::nullDevice());
    tool.start(program, arguments);
    if (!tool.waitForFinished(support::patience)) {
        tool.kill();
        tool.waitForFinished(5000);
        return false;
    }
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// Starts a program and ends it when the test is done with it.
class Process : public QProcess {
public:
    ~Process() override
    {
        if (state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(processId()), SIGCONT); // a stopped process ends only once it runs
        terminate();
        if (!waitForFinished(5000)) {
            kill();
            waitForFinished(5000);
        }
    }
};

// A session bus of the test's own, with an accessibility bus on it, and an
// input method where one is asked for: what a desktop session gives the
// program. The program's controls are then read over the accessibility bus.
class Session {
public:
    ~Session()
    {
        for (const QDBusConnection& c : {a11y_, session_})
            if (c.isConnected())
                QDBusConnection::disconnectFromBus(c.name());
    }

    // Empty once running; otherwise why not.
    QString start(const QProcessEnvironment& display)
    {
        if (!home_.isValid())
            return QStringLiteral("no scratch folder");
        environment_ = display;
        environment_.insert("XDG_CONFIG_HOME", home_.filePath("config"));
        environment_.insert("XDG_CACHE_HOME", home_.filePath("cache"));
        environment_.insert("XDG_DATA_HOME", home_.filePath("data"));
        bus_.setProcessEnvironment(environment_);
        bus_.setStandardErrorFile(QProcess::nullDevice());
        bus_.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
        if (!bus_.waitForStarted(support::patience))
            return QStringLiteral("dbus-daemon did not start");
        const QDeadlineTimer deadline(support::patience);
        while (!bus_.canReadLine() && !deadline.hasExpired())
            bus_.waitForReadyRead(200);
        const QString address = QString::fromUtf8(bus_.readLine()).trimmed();
        if (address.isEmpty())
            return QStringLiteral("dbus-daemon gave no address");
        environment_.insert("DBUS_SESSION_BUS_ADDRESS", address);
        session_ = QDBusConnection::connectToBus(address, QStringLiteral("session %1").arg(++connections));
        if (!session_.isConnected())
            return QStringLiteral("no connection to the session bus");

        const QString launcher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
        if (!QFile::exists(launcher))
            return QStringLiteral("at-spi-bus-launcher is missing (at-spi2-core)");
        accessibility_.setProcessEnvironment(environment_);
        accessibility_.setStandardOutputFile(QProcess::nullDevice());
        accessibility_.setStandardErrorFile(QProcess::nullDevice());
        accessibility_.start(launcher, {"--launch-immediately"});
        QString a11yAddress;
        while (a11yAddress.isEmpty() && !deadline.hasExpired()) {
            const QDBusMessage reply = session_.call(
                QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                a11yAddress = reply.arguments().first().toString();
            else
                QThread::msleep(100);
        }
        if (a11yAddress.isEmpty())
            return QStringLiteral("the accessibility bus did not start");
        a11y_ = QDBusConnection::connectToBus(a11yAddress, QStringLiteral("a11y %1").arg(connections));
        if (!a11y_.isConnected())
            return QStringLiteral("no connection to the accessibility bus");
        environment_.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        environment_.remove("QT_IM_MODULE");
        return {};
    }

    // Starts ibus with the Spanish keyboard engine; empty once it types.
    QString startIbus()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("ibus-daemon")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("ibus")).isEmpty())
            return QStringLiteral("ibus is not installed");
        ibus_.setProcessEnvironment(environment_);
        ibus_.setStandardOutputFile(QProcess::nullDevice());
        ibus_.setStandardErrorFile(QProcess::nullDevice());
        ibus_.start(QStringLiteral("ibus-daemon"), {"--panel=disable", "--replace"});
        if (!ibus_.waitForStarted(support::patience))
            return QStringLiteral("ibus-daemon did not start");
        const QDeadlineTimer deadline(support::patience);
        while (!deadline.hasExpired()) {
            succeeds(QStringLiteral("ibus"), {"engine", "xkb:es::spa"}, environment_);
            if (screens::run(QStringLiteral("ibus"), {"engine"}, environment_) == QStringLiteral("xkb:es::spa"))
                break;
            QThread::msleep(200);
        }
        if (screens::run(QStringLiteral("ibus"), {"engine"}, environment_) != QStringLiteral("xkb:es::spa"))
            return QStringLiteral("ibus has no Spanish keyboard engine (xkb:es::spa)");
        environment_.insert("QT_IM_MODULE", "ibus");
        return {};
    }

    QProcessEnvironment programEnvironment() const { return environment_; }

    // Each cell's text, by cell number, as the program's accessibility
    // tree says (the cells are the window's first table cells, in their
    // numbers' order); and each named control's description.
    struct Reading {
        QMap<int, QString> cells;
        QMap<QString, QString> descriptions;
        QString focused; // the control other than a cell that has the focus
        bool found = false;
    };
    Reading read() const
    {
        Reading reading;
        const QDBusMessage names = a11y_.call(
            QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                           "ListNames"));
        for (const QString& name : names.arguments().value(0).toStringList()) {
            if (!name.startsWith(QLatin1Char(':')))
                continue;
            const QString root = QStringLiteral("/org/a11y/atspi/accessible/root");
            if (property(name, root, "Name") != QStringLiteral("vastrelo"))
                continue;
            reading.found = true;
            walk(name, root, reading, 0);
        }
        return reading;
    }

private:
    QString property(const QString& service, const QString& path, const char* name) const
    {
        QDBusMessage get = QDBusMessage::createMethodCall(service, path, "org.freedesktop.DBus.Properties", "Get");
        get << QStringLiteral("org.a11y.atspi.Accessible") << QString::fromLatin1(name);
        const QDBusMessage reply = a11y_.call(get, QDBus::Block, support::patience);
        return reply.arguments().value(0).value<QDBusVariant>().variant().toString();
    }

    void walk(const QString& service, const QString& path, Reading& reading, int depth) const
    {
        constexpr uint tableCellRole = 56; // AT-SPI's ROLE_TABLE_CELL
        const QDBusMessage role = a11y_.call(
            QDBusMessage::createMethodCall(service, path, "org.a11y.atspi.Accessible", "GetRole"), QDBus::Block,
            support::patience);
        if (role.arguments().value(0).toUInt() == tableCellRole) {
            QDBusMessage get = QDBusMessage::createMethodCall(service, path, "org.a11y.atspi.Text", "GetText");
            get << 0 << -1;
            const int cell = int(reading.cells.size()) + 1;
            reading.cells[cell] = a11y_.call(get, QDBus::Block, support::patience).arguments().value(0).toString();
            return;
        }
        const QString name = property(service, path, "Name");
        if (!name.isEmpty()) {
            reading.descriptions[name] = property(service, path, "Description");
            const QDBusMessage state = a11y_.call(
                QDBusMessage::createMethodCall(service, path, "org.a11y.atspi.Accessible", "GetState"), QDBus::Block,
                support::patience);
            const QDBusArgument bits = state.arguments().value(0).value<QDBusArgument>();
            QList<uint> words;
            if (state.type() == QDBusMessage::ReplyMessage)
                bits >> words;
            constexpr uint focusedState = 12; // AT-SPI's STATE_FOCUSED
            if (!words.isEmpty() && (words.first() & (1u << focusedState)))
                reading.focused = name;
        }
        if (depth > 6)
            return;
        const QDBusMessage reply = a11y_.call(
            QDBusMessage::createMethodCall(service, path, "org.a11y.atspi.Accessible", "GetChildren"),
            QDBus::Block, support::patience);
        if (reply.arguments().isEmpty())
            return;
        const QDBusArgument children = reply.arguments().first().value<QDBusArgument>();
        QList<QString> paths;
        children.beginArray();
        while (!children.atEnd()) {
            QString owner;
            QDBusObjectPath child;
            children.beginStructure();
            children >> owner >> child;
            children.endStructure();
            paths << child.path();
        }
        children.endArray();
        for (const QString& child : paths)
            walk(service, child, reading, depth + 1);
    }

    static inline int connections = 0;
    QTemporaryDir home_;
    QProcessEnvironment environment_;
    Process bus_;
    Process accessibility_;
    Process ibus_;
    QDBusConnection session_{QString()};
    QDBusConnection a11y_{QString()};
};

} // namespace

class BusyTypingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { releaseForms(); }

    void typedAheadLandsInItsCell_data();
    void typedAheadLandsInItsCell();
    void aStrayMenuKeyEndsNothing_data();
    void aStrayMenuKeyEndsNothing();
    void keysAfterTheLastClueAreTheBoxs_data();
    void keysAfterTheLastClueAreTheBoxs();
    void keysReachWhatTheyWereFor_data();
    void keysReachWhatTheyWereFor();

private:
    // Starts the program on a screen of its own with the Spanish keyboard,
    // through `inputPath` ("ibus", or the platform's own composing), with
    // the focus in `control`; empty once it takes keys, otherwise why not.
    QString startProgram(const QString& inputPath, const QString& control);
    void keys(int between, const QStringList& names) const;
    // Keys typed while the program is stopped, as a busy machine stops it.
    void keysWhileStopped(const QStringList& names);
    Session::Reading settle(const std::function<bool(const Session::Reading&)>& done) const;
    bool boxOpen() const;

    QMap<QString, QRect> places_;     // controls, in the crossword window
    QString lastClue_;                // what a screen reader calls the last clue
    std::unique_ptr<screens::VirtualScreen> screen_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<Process> program_;
    QString window_;
};

// The same window built here, offscreen, says where its controls are and
// what a screen reader calls them.
void BusyTypingTest::initTestCase()
{
    support::prepare();
    Form1().show();
    main_window::MainWindow* window = Form1().window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    for (QWidget* control : window->findChildren<QWidget*>())
        if (!control->objectName().isEmpty())
            places_[control->objectName()] = QRect(control->mapTo(window, QPoint(0, 0)), control->size());
    lastClue_ = QAccessible::queryAccessibleInterface(window->Check(puzzle::wordCount))->text(QAccessible::Name);
}

QString BusyTypingTest::startProgram(const QString& inputPath, const QString& control)
{
    program_.reset();
    session_.reset();
    screen_ = std::make_unique<screens::VirtualScreen>();
    if (!screen_->start())
        return QStringLiteral("Xvfb did not start; scripts/deps.sh installs it");
    QProcessEnvironment display = screen_->programEnvironment();
    if (!succeeds(QStringLiteral("setxkbmap"), {"-display", screen_->name(), "es", "-option", "compose:rwin"},
                  display))
        return QStringLiteral("setxkbmap could not set the Spanish keyboard (x11-xkb-utils)");
    // A screen that resets when its last client leaves forgets the layout.
    const QString query = screens::run(QStringLiteral("setxkbmap"), {"-display", screen_->name(), "-query"}, display);
    if (!query.contains(QRegularExpression(QStringLiteral("^layout:\\s+es$"), QRegularExpression::MultilineOption)))
        return QStringLiteral("the Spanish layout did not take: ") + query;
    session_ = std::make_unique<Session>();
    if (QString why = session_->start(display); !why.isEmpty())
        return why;
    if (inputPath == QLatin1String("ibus"))
        if (QString why = session_->startIbus(); !why.isEmpty())
            return why;
    program_ = std::make_unique<Process>();
    program_->setProcessEnvironment(session_->programEnvironment());
    program_->setStandardOutputFile(QProcess::nullDevice());
    program_->start(VASTRELO_PROGRAM, {});
    if (!program_->waitForStarted(support::patience))
        return QStringLiteral("the program did not start");
    window_ = screen_->waitForWindow(mainTitle, support::patience);
    if (window_.isEmpty())
        return QStringLiteral("no crossword window; is xdotool installed (scripts/deps.sh)?");
    // Shown is not yet taking keys: wait until the screen reader sees it.
    const Session::Reading first = settle([](const Session::Reading& r) { return r.cells.size() == puzzle::cellCount; });
    if (first.cells.size() != puzzle::cellCount)
        return QStringLiteral("the program's cells never showed on the accessibility bus");
    const QPoint at = places_.value(control).center();
    screen_->xdotool({"mousemove", "--window", window_, QString::number(at.x()), QString::number(at.y()), "click",
                      "1"});
    return {};
}

// A few keys a call: the screen's xdotool has a few seconds for each.
void BusyTypingTest::keys(int between, const QStringList& names) const
{
    for (qsizetype at = 0; at < names.size(); at += 8)
        screen_->xdotool(QStringList{"key", "--delay", QString::number(between)} + names.mid(at, 8));
}

void BusyTypingTest::keysWhileStopped(const QStringList& names)
{
    ::kill(pid_t(program_->processId()), SIGSTOP);
    keys(20, names);
    ::kill(pid_t(program_->processId()), SIGCONT);
}

// Waits, with a generous limit, for the program to show what `done` asks.
Session::Reading BusyTypingTest::settle(const std::function<bool(const Session::Reading&)>& done) const
{
    Session::Reading reading;
    const QDeadlineTimer deadline(support::patience);
    do {
        if (program_->state() == QProcess::NotRunning)
            break;
        reading = session_->read();
        if (done(reading))
            break;
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return reading;
}

bool BusyTypingTest::boxOpen() const
{
    return !screen_->xdotool({"search", "--onlyvisible", "--name", '^' + boxTitle + '$'}).isEmpty();
}

namespace {

QStringList split(const char* keys)
{
    return QString::fromUtf8(keys).split(QLatin1Char(' '));
}

// "1=C 5=Ó": what those cells hold; the ones not named stay empty.
QMap<int, QString> cellsOf(const char* expected)
{
    QMap<int, QString> cells;
    for (const QString& item : QString::fromUtf8(expected).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        cells[item.section(QLatin1Char('='), 0, 0).toInt()] = item.section(QLatin1Char('='), 1);
    return cells;
}

QString describe(const QMap<int, QString>& cells)
{
    QStringList items;
    for (auto it = cells.begin(); it != cells.end(); ++it)
        if (!it.value().isEmpty())
            items << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
    return items.join(QLatin1Char(' '));
}

// From 1.5.32 on, ibus treats a key that cannot follow a dead key as
// its own desktop toolkit does: the key goes, and the accent stays begun.
// Before, it typed the accent and took the key. Either way nothing of the
// program's own is lost; the rows expect what the installed ibus does.
bool ibusKeepsAnAccentBegun()
{
    QProcess ibus;
    ibus.start(QStringLiteral("ibus"), {QStringLiteral("version")});
    if (!ibus.waitForFinished(support::patience))
        return false;
    const QRegularExpressionMatch version =
        QRegularExpression(QStringLiteral("(\\d+)\\.(\\d+)\\.(\\d+)")).match(QString::fromUtf8(ibus.readAllStandardOutput()));
    if (!version.hasMatch())
        return false;
    const auto number = [&](int i) { return version.captured(i).toInt(); };
    return std::make_tuple(number(1), number(2), number(3)) >= std::make_tuple(1, 5, 32);
}

void addInputPaths(const std::function<void(const QString& path, const char* name)>& rows)
{
    rows(QStringLiteral("compose"), "the platform's own composing");
    rows(QStringLiteral("ibus"), "ibus");
}

} // namespace

void BusyTypingTest::typedAheadLandsInItsCell_data()
{
    QTest::addColumn<QString>("inputPath");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("first"); // typed at a person's pace
    QTest::addColumn<QStringList>("keys");  // xdotool's key names
    QTest::addColumn<QString>("cells");
    addInputPaths([](const QString& path, const char* name) {
        const auto row = [&](const char* what) -> QTestData& {
            return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QString::fromUtf8(name), QString::fromUtf8(what)))) << path;
        };
        const QStringList none;
        row("plain keys") << "Text18" << none << split("G Return R Return I Return M Return A") << "18=G 19=R 20=I 21=M 22=A";
        row("a dead key") << "Text1" << none << split("C Return A Return M Return I Return dead_acute O Return N")
                          << "1=C 2=A 3=M 4=I 5=Ó 6=N";
        row("dead keys in one cell and after moves")
            << "Text30" << none << split("N dead_acute a o Return dead_diaeresis u Down dead_acute E Up Up Up z")
            << "29=z 30=Náo 31=ü 32=É";
        row("the compose key") << "Text40" << none << split("Multi_key apostrophe e Return Multi_key asciitilde N")
                               << "40=é 41=Ñ";
        row("a dead key typed on a clue for the cell a move leads to")
            << "Text1" << split("Up") << split("Down dead_acute e Return dead_grave a") << "1=é 2=à";
    });
}

void BusyTypingTest::typedAheadLandsInItsCell()
{
    QFETCH(QString, inputPath);
    QFETCH(QString, from);
    QFETCH(QStringList, first);
    QFETCH(QStringList, keys);
    QFETCH(QString, cells);
    const QString why = startProgram(inputPath, from);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    const QMap<int, QString> expected = cellsOf(cells.toUtf8().constData());
    if (!first.isEmpty()) {
        this->keys(100, first);
        const Session::Reading moved = settle([&](const Session::Reading& r) { return r.focused == lastClue_; });
        QCOMPARE(moved.focused, lastClue_);
    }
    keysWhileStopped(keys);
    const Session::Reading reading = settle([&](const Session::Reading& r) { return describe(r.cells) == describe(expected); });
    QVERIFY2(program_->state() == QProcess::Running, "the program ended");
    QCOMPARE(describe(reading.cells), describe(expected));
}

// After a tap of Alt or F10 the bar has the keyboard, "SALIR" highlighted.
// A letter, begun with a dead key or whole, or text an input method hands
// on, is the player's: it lands in the cell, and the Enter after it moves
// on rather than ending the program. AltGr (for @ on this keyboard) does
// not take the bar at all. Typed at a person's pace, then again ahead.
void BusyTypingTest::aStrayMenuKeyEndsNothing_data()
{
    QTest::addColumn<QString>("inputPath");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<QString>("cells");
    // A dead key with Enter straight after it: the platform's composing
    // lets the Enter through and the accent goes; ibus takes the Enter, and
    // types the accent, or keeps it for the letter after.
    const QStringList ends{"9= 10=y", ibusKeepsAnAccentBegun() ? "9=ÿ" : "9=¨y"};
    int end = 0;
    addInputPaths([&](const QString& path, const char* name) {
        const QString cells = QStringLiteral("1=n 2=n 3=é 4=é 5=ü 6=ñ 8=x ") + ends.at(end++);
        QTest::newRow(qPrintable(QStringLiteral("%1, at a person's pace").arg(QString::fromUtf8(name))))
            << path << false << cells;
        QTest::newRow(qPrintable(QStringLiteral("%1, typed ahead").arg(QString::fromUtf8(name)))) << path << true << cells;
    });
}

void BusyTypingTest::aStrayMenuKeyEndsNothing()
{
    QFETCH(QString, inputPath);
    QFETCH(bool, stopped);
    QFETCH(QString, cells);
    const QString why = startProgram(inputPath, "Text1");
    QVERIFY2(why.isEmpty(), qPrintable(why));
    const QStringList typed = split("Alt_L n Return F10 n Return Alt_L dead_acute e Return F10 dead_acute e Return "
                                    "Alt_L dead_diaeresis u Return F10 Multi_key asciitilde n Return "
                                    "ISO_Level3_Shift Return x Return F10 dead_diaeresis Return y");
    if (stopped)
        keysWhileStopped(typed);
    else
        keys(120, typed);
    const QMap<int, QString> expected = cellsOf(cells.toUtf8().constData());
    const Session::Reading reading = settle([&](const Session::Reading& r) { return describe(r.cells) == describe(expected); });
    QVERIFY2(program_->state() == QProcess::Running, "the program ended: a key after the menu key ran SALIR");
    QCOMPARE(describe(reading.cells), describe(expected));
}

// Space on the last clue checks it and opens "GANASTES": what the player
// typed after that key belongs to the box, even while the program was too
// busy to show it. The box takes it and closes, once, and the crossword
// takes keys again.
void BusyTypingTest::keysAfterTheLastClueAreTheBoxs_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("Up, space, space") << split("Up space space");
    QTest::newRow("Up, space, Enter") << split("Up space Return");
}

void BusyTypingTest::keysAfterTheLastClueAreTheBoxs()
{
    QFETCH(QStringList, keys);
    const QString why = startProgram(QStringLiteral("compose"), "Text1");
    QVERIFY2(why.isEmpty(), qPrintable(why));
    keysWhileStopped(keys);
    // The outcome closes the clue's description, after its column's
    // caption when the keyboard came from outside the clues.
    const auto outcome = [&](const Session::Reading& r) { return r.descriptions.value(lastClue_).section(". ", -1); };
    const Session::Reading checked = settle([&](const Session::Reading& r) { return outcome(r) == QLatin1String("mal"); });
    QCOMPARE(outcome(checked), "mal");
    // The box shows, and then goes by the key typed for it; one that stays
    // open, or a second one, never goes.
    WAIT_VERIFY(!boxOpen());
    QVERIFY2(program_->state() == QProcess::Running, "the program ended");
    // Back on the last clue, a move and a letter reach the first cell.
    this->keys(100, split("Down q"));
    const Session::Reading after = settle([](const Session::Reading& r) { return r.cells.value(1) == "q"; });
    QCOMPARE(after.cells.value(1), "q");
    QVERIFY(!boxOpen());
}

// Keys typed around something that opens, closes or holds the menu bar:
// each reaches what it was meant for, in the order typed. Steps: "key"
// with xdotool's key names at a person's pace, "burst" with no pause
// between them, "down" and "up" for one key held, "click" on a control,
// "box" to wait until the box shows, "stop" and "cont" for the program
// stopped meanwhile.
void BusyTypingTest::keysReachWhatTheyWereFor_data()
{
    QTest::addColumn<QString>("inputPath");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("cells");
    const char* heldAccent = "key a Return F10; down dead_acute; key Return; up dead_acute; key e";
    // Enter cancels the platform's accent and moves on; ibus takes the
    // Enter, and types the accent or keeps it for the letter after.
    QTest::newRow("the platform's own composing, an accent held over Enter after F10")
        << "compose" << heldAccent << "1=a 3=e";
    QTest::newRow("ibus, an accent held over Enter after F10")
        << "ibus" << heldAccent << QString::fromUtf8(ibusKeepsAnAccentBegun() ? "1=a 2=é" : "1=a 2=´e");
    // Space on the last clue, or a click on it, checks it and opens the
    // box; Enter closes it; Down then leads from the last clue to cell 1.
    addInputPaths([](const QString& path, const char* name) {
        const auto row = [&](const char* what, const char* steps) {
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QString::fromUtf8(name), QString::fromUtf8(what))))
                << path << QString::fromUtf8(steps) << QStringLiteral("1=a");
        };
        row("the last clue checked, its box closed and a letter typed, all ahead",
            "stop; key Up space Return Down a; cont");
        row("from the last clue, its check, box and a letter typed ahead", "key Up; stop; key space Return Down a; cont");
        row("a click on the last clue, then its box closed and a letter typed ahead",
            "stop; click Check12; key Return Down a; cont");
        row("the box open, then closed and a letter typed ahead", "click Check12; box; stop; key Return Down a; cont");
        row("from the last clue, its check, box and a letter in one burst", "key Up; burst space Return Down a");
        row("a click on the last clue, then its box closed and a letter in one burst",
            "click Check12; burst Return Down a");
    });
    // The menu key opens the cell's menu where the move before it leads;
    // "d" there is Deshacer, which takes back the "b"; Escape finds no menu.
    addInputPaths([](const QString& path, const char* name) {
        const auto row = [&](const char* what, const char* steps) {
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QString::fromUtf8(name), QString::fromUtf8(what))))
                << path << QString::fromUtf8(steps) << QStringLiteral("1=a 2=c");
        };
        row("the context menu after a move, typed ahead", "stop; key a Return b Menu d Escape c; cont");
        row("the context menu after a move, in one burst", "burst a Return b Menu d Escape c");
    });
    // Keys typed before a click land where the focus was; those after it,
    // where the click put it.
    addInputPaths([](const QString& path, const char* name) {
        const auto row = [&](const char* what, const char* steps, const char* cells) {
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QString::fromUtf8(name), QString::fromUtf8(what))))
                << path << QString::fromUtf8(steps) << QString::fromUtf8(cells);
        };
        row("a click between letters, typed ahead", "stop; key a b; click Text10; key c; cont", "1=ab 10=c");
        row("a click between moves and accents, typed ahead",
            "stop; key a Return b; click Text10; key dead_acute e; cont", "1=a 2=b 10=é");
        row("the box closed with Escape and a click typed ahead, then keys at a person's pace",
            "click Check12; box; stop; key Escape; click Text7; cont; key x Down y", "7=x 8=y");
        row("the box closed with Escape, a click and a letter typed ahead, then keys at a person's pace",
            "click Check12; box; stop; key Escape; click Text7; key x; cont; key Down y", "7=x 8=y");
    });
    // An accent typed straight after a key whose handler moves on is begun
    // where the move leads, and is finished there.
    addInputPaths([](const QString& path, const char* name) {
        const auto row = [&](const char* what, const char* steps, const char* cells) {
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QString::fromUtf8(name), QString::fromUtf8(what))))
                << path << QString::fromUtf8(steps) << QString::fromUtf8(cells);
        };
        row("an accent after a move, in one burst", "burst Return dead_acute a", "2=á");
        row("a letter, a move, an accent and a move, in one burst", "burst g Return dead_acute a Down", "1=g 2=á");
        row("a diaeresis after a move, in one burst", "burst u Return dead_diaeresis u", "1=u 2=ü");
    });
}

void BusyTypingTest::keysReachWhatTheyWereFor()
{
    QFETCH(QString, inputPath);
    QFETCH(QString, steps);
    QFETCH(QString, cells);
    const QString why = startProgram(inputPath, "Text1");
    QVERIFY2(why.isEmpty(), qPrintable(why));
    for (const QString& step : steps.split(QStringLiteral("; "))) {
        const QStringList words = step.split(QLatin1Char(' '));
        if (words.first() == "key") {
            keys(120, words.mid(1));
        } else if (words.first() == "burst") {
            keys(0, words.mid(1));
        } else if (words.first() == "down" || words.first() == "up") {
            screen_->xdotool({"key" + words.first(), words.at(1)});
        } else if (words.first() == "click") {
            const QPoint at = places_.value(words.at(1)).center();
            screen_->xdotool({"mousemove", "--window", window_, QString::number(at.x()), QString::number(at.y()),
                              "click", "1"});
        } else if (words.first() == "box") {
            WAIT_VERIFY(boxOpen());
        } else if (words.first() == "stop") {
            ::kill(pid_t(program_->processId()), SIGSTOP);
        } else if (words.first() == "cont") {
            ::kill(pid_t(program_->processId()), SIGCONT);
        }
    }
    const QMap<int, QString> expected = cellsOf(cells.toUtf8().constData());
    const Session::Reading reading = settle([&](const Session::Reading& r) { return describe(r.cells) == describe(expected); });
    QVERIFY2(program_->state() == QProcess::Running, "the program ended");
    QCOMPARE(describe(reading.cells), describe(expected));
    QVERIFY(!boxOpen());
}

QTEST_MAIN(BusyTypingTest)
#include "busy_typing_test.moc"
