/*
 * Checks the DIP-switch widget on its own, without a window. The tests cover its defaults
 * (six-switch kind, 42 by 24, blue base, white levers and text, no focus) and how SetValue clamps
 * to the current kind. They check that OnChange fires on every set while the levers are redrawn
 * only when the kept value changes, and that SetKind re-clamps and resizes. They also check that
 * loading mode keeps a value unclamped and silent, and that the grabbed picture shows each lever
 * up or down according to its bit.
 */
#include "gui/dmx/dip_switch.h"

#include <QFontMetrics>
#include <QImage>
#include <QTest>

using quillux::gui::TDipSwitch;
using quillux::gui::TDipSwitchKind;

class DipSwitchTest : public QObject {
    Q_OBJECT
private slots:
    void constructedAsASixSwitchBlueBank();
    void valuesAreClampedToTheKind_data();
    void valuesAreClampedToTheKind();
    void sameValueStillNotifiesButDoesNotRedraw();
    void kindChangeClampsAndResizes();
    void valueSetWhileLoadingStaysUntilTheNextSet();
    void drawnLeversShowTheBits();
};

void DipSwitchTest::constructedAsASixSwitchBlueBank() {
    TDipSwitch dip;
    QCOMPARE(dip.Value(), 0);
    QCOMPARE(dip.Kind(), TDipSwitchKind::TDip6);
    QCOMPARE(dip.size(), QSize(42, 24));
    QCOMPARE(dip.BaseColor(), QColor(0, 0, 255));
    QCOMPARE(dip.DipColor(), QColor(Qt::white));
    QCOMPARE(dip.TextColor(), QColor(Qt::white));
    QCOMPARE(dip.focusPolicy(), Qt::NoFocus);
}

// Each row gives whether the ten-switch kind is chosen first, the value set, and the value kept.
// The six-switch kind tops out at 255, the ten-switch kind at 1023 (2^10 - 1), and negatives
// become 0.
void DipSwitchTest::valuesAreClampedToTheKind_data() {
    QTest::addColumn<bool>("ten");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("kept");
    QTest::newRow("six 255") << false << 255 << 255;
    QTest::newRow("six 256") << false << 256 << 255;
    QTest::newRow("six -5") << false << -5 << 0;
    QTest::newRow("ten 2000") << true << 2000 << 1023;
    QTest::newRow("ten 600") << true << 600 << 600;
    QTest::newRow("ten -1") << true << -1 << 0;
}

void DipSwitchTest::valuesAreClampedToTheKind() {
    QFETCH(bool, ten);
    QFETCH(int, value);
    QFETCH(int, kept);
    TDipSwitch dip;
    if (ten) dip.SetKind(TDipSwitchKind::TDip10);
    dip.SetValue(value);
    QCOMPARE(dip.Value(), kept);
}

void DipSwitchTest::sameValueStillNotifiesButDoesNotRedraw() {
    TDipSwitch dip;
    dip.SetKind(TDipSwitchKind::TDip10);
    int calls = 0;
    TDipSwitch* sender = nullptr;
    dip.OnChange = [&](TDipSwitch* from) {
        ++calls;
        sender = from;
    };
    dip.SetValue(100);
    QCOMPARE(calls, 1);
    QCOMPARE(sender, &dip);
    // The first set moves the value from 0 to 100, so it counts as one redraw. The repeat of 100
    // below notifies again but changes nothing to draw.
    QCOMPARE(dip.LeverRedraws(), 1);
    dip.SetValue(100);
    QCOMPARE(calls, 2);
    QCOMPARE(dip.LeverRedraws(), 1);
    dip.SetValue(5000);  // clamped to 1023: a change
    dip.SetValue(1023);  // the same clamped value: no redraw
    // Both sets call OnChange, which makes 4 calls in all, but only the first one changed the kept
    // value, so redraws reach 2.
    QCOMPARE(calls, 4);
    QCOMPARE(dip.LeverRedraws(), 2);
}

void DipSwitchTest::kindChangeClampsAndResizes() {
    TDipSwitch dip;
    dip.SetKind(TDipSwitchKind::TDip10);
    QCOMPARE(dip.width(), 62);
    dip.SetValue(600);
    dip.SetKind(TDipSwitchKind::TDip6);
    QCOMPARE(dip.Value(), 255);
    QCOMPARE(dip.width(), 42);
}

void DipSwitchTest::valueSetWhileLoadingStaysUntilTheNextSet() {
    TDipSwitch dip;
    int calls = 0;
    dip.OnChange = [&](TDipSwitch*) { ++calls; };
    dip.SetLoading(true);
    // While loading, 4000 is kept as given and OnChange stays silent. Clamping happens only when
    // SetKind runs after loading ends, which gives 255.
    dip.SetValue(4000);
    QCOMPARE(dip.Value(), 4000);
    QCOMPARE(calls, 0);
    dip.SetLoading(false);
    dip.SetKind(TDipSwitchKind::TDip6);
    QCOMPARE(dip.Value(), 255);
}

void DipSwitchTest::drawnLeversShowTheBits() {
    TDipSwitch dip;
    dip.SetKind(TDipSwitchKind::TDip10);
    dip.SetValue(0b1000000101);  // switches 1, 3 and 10 ON
    // grab renders the widget into a pixmap, so the picture is read without showing any window.
    const QImage picture = dip.grab().toImage();
    QCOMPARE(picture.pixelColor(0, 0), QColor(Qt::black));  // frame
    QCOMPARE(picture.pixelColor(30, 20).blue(), 255);       // base, under the slots
    // The digit font is scaled to fit the widget, so only a range of point sizes is accepted here.
    QVERIFY(dip.DigitPointSize() >= 6 && dip.DigitPointSize() <= 9);
    QFont font = dip.font();
    font.setFamily(QStringLiteral("Small Fonts"));
    font.setPointSize(dip.DigitPointSize());
    const QFontMetrics metrics(font);
    for (int i = 1; i <= 10; ++i) {
        // x falls inside switch i's slot. It is the advance of the first i characters of the digit
        // string in the widget's digit font, shifted by a fixed 6 pixels.
        const int x = metrics.horizontalAdvance(TDipSwitch::DipStr[1].left(i)) + 8 - 2;
        const bool on = i == 1 || i == 3 || i == 10;
        const QColor upper = picture.pixelColor(x, 5);
        const QColor lower = picture.pixelColor(x, 12);
        // An ON switch is black at y 5 and white at y 12; an OFF switch is the reverse.
        QCOMPARE(upper, on ? QColor(Qt::black) : QColor(Qt::white));
        QCOMPARE(lower, on ? QColor(Qt::white) : QColor(Qt::black));
    }
}

QTEST_MAIN(DipSwitchTest)
#include "dip_switch_test.moc"
