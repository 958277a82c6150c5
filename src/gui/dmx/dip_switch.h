#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>
#include <array>
#include <functional>

class QPainter;

namespace quillux::gui {

enum class TDipSwitchKind { TDip6, TDip10 };

// A bank of DIP switches showing a whole number: switch n is ON (lever down, as the arrow
// at the left points) when bit n − 1 of the value is set. The digits under the switches name
// them; the tenth switch is "0". Display only: it takes no mouse or keyboard input.
class TDipSwitch : public QWidget {
    Q_OBJECT
public:
    static constexpr std::array<int, 2> Dips = {6, 10};
    // Six switches still accept up to 255 and show the lowest six bits.
    static constexpr std::array<int, 2> MaxValues = {255, 1023};
    static constexpr std::array<int, 2> DefDipWidth = {42, 62};
    static inline const std::array<QString, 2> DipStr = {QStringLiteral("123456"),
                                                         QStringLiteral("1234567890")};
    static constexpr int kHeight = 24;

    explicit TDipSwitch(QWidget* parent = nullptr);

    int Value() const { return FValue; }
    // Clamps to 0..MaxValues of the kind; redraws the levers only when the value changes,
    // but calls Change() every time.
    void SetValue(int value);
    TDipSwitchKind Kind() const { return FKind; }
    // Sets the width of the kind and clamps the value again.
    void SetKind(TDipSwitchKind kind);
    QColor BaseColor() const { return FBaseColor; }
    void SetBaseColor(const QColor& colour);
    QColor DipColor() const { return FDipColor; }
    void SetDipColor(const QColor& colour);
    QColor TextColor() const { return FTextColor; }
    void SetTextColor(const QColor& colour);

    // While loading (a saved layout being applied) SetValue stores the value as it is; the
    // next SetValue or SetKind after loading clamps it.
    void SetLoading(bool loading) { loading_ = loading; }

    // Called with this control whenever SetValue ran.
    std::function<void(TDipSwitch*)> OnChange;
    // How many times the levers were drawn for a new value (not counting full repaints).
    int LeverRedraws() const { return leverRedraws_; }
    // The digit font size the last paint chose, in points.
    int DigitPointSize() const { return digitFont_.pointSize(); }

protected:
    virtual void Change();
    void paintEvent(QPaintEvent* event) override;

private:
    static int KindIndex(TDipSwitchKind kind) { return kind == TDipSwitchKind::TDip6 ? 0 : 1; }
    void Paint(QPainter& canvas);
    void DisplayValue(QPainter& canvas, int value);
    void ChooseFont();

    int FValue = 0;
    TDipSwitchKind FKind = TDipSwitchKind::TDip6;
    QColor FBaseColor{0, 0, 255};
    QColor FDipColor{Qt::white};
    QColor FTextColor{Qt::white};
    QFont digitFont_;
    bool loading_ = false;
    bool leversOnly_ = false;
    int leverRedraws_ = 0;
};

}  // namespace quillux::gui
