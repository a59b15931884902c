#include "pictures/batch.h"

#include "pictures/failure.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The crossword window's photographs start decoding before the application
// object exists, while the platform starts up. So picture decoding must work
// without one: no pixmaps, no widgets, no default locale. Qt says so when
// something needs the application object; here anything Qt says fails.

namespace {

QStringList& heard()
{
    static QStringList messages;
    return messages;
}

void listen(QtMsgType, const QMessageLogContext&, const QString& message)
{
    heard() << message;
}

} // namespace

class EarlyDecodingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qInstallMessageHandler(listen); }

    void onlyFilesWithoutPluginsDecodeEarly_data();
    void onlyFilesWithoutPluginsDecodeEarly();
    void decodesBeforeTheApplicationExists();
    void theWindowTakesWhatDecodedEarly();
};

void EarlyDecodingTest::onlyFilesWithoutPluginsDecodeEarly_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("early");
    QTest::newRow("baseline photograph") << ":/pictures/photo_bedroom.jpg" << true;
    QTest::newRow("progressive photograph") << ":/pictures/photo_porch.jpg" << true;
    QTest::newRow("bitmap") << ":/pictures/wrong2.bmp" << false;
    QTest::newRow("icon") << ":/pictures/close.ico" << false;
    QTest::newRow("cursor") << ":/pictures/hand.cur" << false;
    QTest::newRow("no such file") << ":/pictures/nowhere.jpg" << false;
}

void EarlyDecodingTest::onlyFilesWithoutPluginsDecodeEarly()
{
    QFETCH(QString, path);
    QFETCH(bool, early);
    QCOMPARE(pictures::PictureFile(path).decodesWithoutPlugins(), early);
}

// Decoded early, taken by the window's batch, still without an application.
void EarlyDecodingTest::decodesBeforeTheApplicationExists()
{
    const std::vector<pictures::Request> requests{
        {":/pictures/photo_porch.jpg", QSize(137, 81), QSize(137, 81)},    // progressive, shown
        {":/pictures/photo_bedroom.jpg", QSize(105, 57), QSize(105, 57)},  // baseline, shown
        {":/pictures/right1.jpg", QSize(49, 41), QSize()},                 // a hidden source
        {QString(), QSize(33, 33), QSize(31, 31)},                         // a box without a picture
    };
    pictures::Batch::startEarly(requests);
    pictures::Batch batch(requests);

    const pictures::Batch::Result porch = batch.take(0);
    QVERIFY2(porch.picture, qPrintable(porch.error));
    QCOMPARE(porch.picture->image().size(), QSize(238, 132)); // 950 x 525 at 1/4 covers 137 x 81
    QCOMPARE(porch.picture->stretchedTo(QSize(137, 81)).size(), QSize(137, 81));
    const pictures::Batch::Result bedroom = batch.take(1);
    QVERIFY2(bedroom.picture, qPrintable(bedroom.error));
    QCOMPARE(bedroom.picture->image().size(), QSize(175, 117)); // 350 x 233 at 1/2 covers 105 x 57
    const pictures::Batch::Result source = batch.take(2);
    QVERIFY2(source.picture, qPrintable(source.error));
    QVERIFY(source.picture->stretchedTo(QSize(49, 41)).isNull()); // hidden: nothing stretched
    QVERIFY(!batch.take(3).picture);

    QVERIFY(!QCoreApplication::instance());
    QVERIFY2(heard().isEmpty(), qPrintable(heard().join(QLatin1Char('\n'))));
}

// The file is gone by the time the window's batch is made: only what the
// early start read and decoded for exactly the same box can still be had.
void EarlyDecodingTest::theWindowTakesWhatDecodedEarly()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("photo_porch.jpg"));
    QVERIFY(QFile::copy(QStringLiteral(":/pictures/photo_porch.jpg"), path));
    const pictures::Request early{path, QSize(137, 81), QSize(137, 81)};
    pictures::Batch::startEarly({early});
    QVERIFY(QFile::remove(path));

    const pictures::Request otherBox{path, QSize(121, 73), QSize(121, 73)};
    pictures::Batch batch({early, otherBox});
    const pictures::Batch::Result taken = batch.take(0);
    QVERIFY2(taken.picture, qPrintable(taken.error));
    QCOMPARE(taken.picture->stretchedTo(QSize(137, 81)).size(), QSize(137, 81));
    const pictures::Batch::Result afresh = batch.take(1);
    QVERIFY(!afresh.picture);
    QCOMPARE(afresh.error, pictures::describe(pictures::Failure::CannotOpen));
    QVERIFY2(heard().isEmpty(), qPrintable(heard().join(QLatin1Char('\n'))));
}

QTEST_APPLESS_MAIN(EarlyDecodingTest)
#include "early_decoding_test.moc"
