/*
 * Solves the lighting geometry of one fixture: from one to three known quantities it computes a
 * target such as distance, angle, beam size, illuminance, candlepower or magnification. Evaluate
 * checks the target and choice, looks up which quantities fill fields a, b and c, and runs the
 * matching formula in EvaluateRow through a Guarded calculator, which turns any arithmetic fault
 * into an invalid result. PhotoMetricCalculation then copies the inputs and the result that
 * Evaluate marked as written into the remembered values.
 */
#include "engine/photometric/photometric_calculator.h"

#include <cmath>

namespace quillux::engine {

namespace {

using Q = PhotometricQuantity;

// Extended-precision conversions, the figures the calculator has always used.
constexpr long double kDegreesToRadians = 0.0174532925199432957692L;
// The inverse of the degree factor above; Deg uses it.
constexpr long double kRadiansToDegrees = 57.2957795130823208767L;
// π/2 held in single precision: results of the form 90° − x depend on it, so C from K = 30
// remembers 60.0000025044782, not 60.
constexpr float kQuarterTurn = 1.5707963705062866f;
// Lux in one footcandle; used by the Fc unit-conversion rows and for the lux figure given beside a
// footcandle result.
constexpr long double kLuxPerFootcandle = 10.7639104L;
// Feet in one metre; used to turn a distance in metres into feet before it is squared.
constexpr long double kFeetPerMetre = 3.280839895L;

// Floating-point arithmetic that records a fault instead of producing one: division by zero,
// the square root of a negative number, an arc sine outside −1..1, or any value that is not a
// finite number. After a fault the values returned are meaningless and the result is dropped.
class Guarded {
public:
    bool Faulted() const { return fault_; }
    void Fault() { fault_ = true; }

    // Returns v unchanged and only sets the flag, so a calculation keeps running after a fault and
    // is discarded at the end.
    long double Value(long double v) {
        if (!std::isfinite(v)) fault_ = true;
        return v;
    }
    long double Div(long double a, long double b) {
        // A NaN divisor is refused here; a NaN or infinite dividend is caught when Value checks
        // the quotient.
        if (b == 0 || std::isnan(b)) {
            fault_ = true;
            return 0;
        }
        return Value(a / b);
    }
    long double Sqrt(long double v) {
        // Written as !(v >= 0) so that NaN also counts as a fault.
        if (!(v >= 0)) {
            fault_ = true;
            return 0;
        }
        return Value(std::sqrt(v));
    }
    long double Asin(long double v) {
        // NaN fails both comparisons, so it counts as a fault as well.
        if (!(v >= -1 && v <= 1)) {
            fault_ = true;
            return 0;
        }
        return Value(std::asin(v));
    }
    // Checks both the argument and the result.
    long double Atan(long double v) { return Value(std::atan(Value(v))); }
    // The angle reaches the trigonometric functions as a double. In extended precision 90°
    // lands just above π/2, where the tangent is huge and negative; the double lies just
    // below it, so the tangent of 90° (and of 180°/2) is huge and positive and its cosine a
    // tiny positive number, as for every angle just short of a right angle.
    long double Tan(long double radians) { return Value(std::tan(AsDouble(radians))); }
    long double Sin(long double radians) { return Value(std::sin(AsDouble(radians))); }
    long double Cos(long double radians) { return Value(std::cos(AsDouble(radians))); }

    // Static and unchecked; the trigonometric call that follows checks the argument and the
    // result.
    static long double Rad(long double degrees) { return degrees * kDegreesToRadians; }
    long double Deg(long double radians) { return Value(radians * kRadiansToDegrees); }

private:
    long double AsDouble(long double radians) {
        return static_cast<long double>(static_cast<double>(Value(radians)));
    }

    bool fault_ = false;
};

struct RowOutcome {
    // The result in extended precision; Evaluate narrows it to double.
    long double value = 0;
    // The zero rule of D from Cd and Fc: an invalid result whose remembered values are kept.
    bool zeroRule = false;
};

// A, B and C are the fields in the order PhotometricFieldQuantities gives for the row, not the
// order of the label; e.g. H row 1, labelled C and V, receives V as A and C as B.
RowOutcome EvaluateRow(Guarded& g, Q target, int choice, long double A, long double B,
                       long double C) {
    const long double quarter = kQuarterTurn;
    switch (target) {
        case Q::H:
            switch (choice) {
                case 0:
                    // H = sqrt(D² − V²); e.g. D 5 and V 3 give 4. A V larger than D makes Sqrt
                    // fault.
                    return {g.Sqrt(g.Value(A * A - B * B))};
                case 1:
                    // H = V / tan(C).
                    return {g.Div(A, g.Tan(g.Rad(B)))};
                case 2:
                    return {g.Value(A * g.Cos(g.Rad(B)))};
                case 3:
                    return {g.Value(A * g.Sin(g.Rad(B)))};
                case 4:
                    return {g.Value(A * g.Tan(g.Rad(B)))};
            }
            break;
        case Q::V:
            switch (choice) {
                case 0:
                    return {g.Sqrt(g.Value(A * A - B * B))};
                case 1:
                    return {g.Value(A * g.Tan(g.Rad(B)))};
                case 2:
                    return {g.Value(A * g.Sin(g.Rad(B)))};
                case 3:
                    return {g.Value(A * g.Cos(g.Rad(B)))};
                case 4:
                    return {g.Div(A, g.Tan(g.Rad(B)))};
            }
            break;
        case Q::D:
            switch (choice) {
                case 0:
                    // D = X / (2 tan(F/2)); e.g. X 10 and F 90 give about 5.
                    return {g.Div(A, g.Value(2 * g.Tan(g.Rad(B / 2))))};
                case 1:
                    return {g.Div(A, B)};
                case 2:
                    return {g.Sqrt(g.Value(A * A + B * B))};
                case 3:
                    return {g.Div(A, g.Cos(g.Rad(B)))};
                case 4:
                    return {g.Div(A, g.Sin(g.Rad(B)))};
                case 5:
                    return {g.Div(A, g.Sin(g.Rad(B)))};
                case 6:
                    return {g.Div(A, g.Cos(g.Rad(B)))};
                case 7: {
                    // D = sqrt(Cd / Fc); e.g. Cd 1000 and Fc 10 give 10. A zero quotient (Cd 0)
                    // takes the zero rule instead of giving a plain 0.
                    const long double quotient = g.Div(A, B);
                    if (!g.Faulted() && quotient == 0) return {0, true};
                    return {g.Sqrt(quotient)};
                }
            }
            break;
        case Q::F:
            switch (choice) {
                case 0:
                    // F = 2·atan(Mf/2) in degrees; the halving cannot divide by zero, so it needs
                    // no Div.
                    return {g.Deg(2 * g.Atan(A / 2))};
                case 1:
                    return {g.Deg(2 * g.Atan(g.Div(A, g.Value(2 * B))))};
            }
            break;
        case Q::C:
            switch (choice) {
                case 0:
                    // C = atan(V/H); equal V and H give 45.
                    return {g.Deg(g.Atan(g.Div(A, B)))};
                case 1:
                    return {g.Deg(g.Asin(g.Div(A, B)))};
                case 2:
                    // C is the complement of asin(H/D), taken from the single-precision quarter
                    // turn.
                    return {g.Deg(quarter - g.Asin(g.Div(A, B)))};
                case 3:
                    return {g.Deg(quarter - g.Value(g.Rad(A)))};
            }
            break;
        case Q::K:
            switch (choice) {
                case 0:
                    return {g.Deg(g.Atan(g.Div(A, B)))};
                case 1:
                    // The fields here are D then V, so V/D is B over A, and K is 90° less the
                    // angle whose sine is V/D.
                    return {g.Deg(quarter - g.Asin(g.Div(B, A)))};
                case 2:
                    return {g.Deg(g.Asin(g.Div(A, B)))};
                case 3:
                    return {g.Deg(quarter - g.Value(g.Rad(A)))};
            }
            break;
        case Q::X:
            switch (choice) {
                case 0:
                    return {g.Value(A * 2 * g.Tan(g.Rad(B) / 2))};
                case 1:
                    return {g.Value(A * B)};
            }
            break;
        case Q::Y:
            if (choice == 0) {
                const long double k = g.Rad(C);
                const long double halfF = g.Rad(B) / 2;
                // Y = V·(tan(K + F/2) − tan(K − F/2)), the distance between the two edge angles of
                // the beam.
                return {g.Value(A * (g.Tan(k + halfF) - g.Tan(k - halfF)))};
            }
            break;
        case Q::Fc:
            switch (choice) {
                case 0:
                    // Footcandles are candlepower divided by distance squared, with D in feet.
                    return {g.Div(B, g.Value(A * A))};
                case 1: {
                    // Metres are turned into feet so that the result stays in footcandles; e.g. D
                    // of 1 m becomes about 3.28 ft.
                    const long double feet = g.Value(kFeetPerMetre * A);
                    return {g.Div(B, g.Value(feet * feet))};
                }
                case 2:
                    // Lux to footcandles; row 3 converts the other way.
                    return {g.Div(A, kLuxPerFootcandle)};
                case 3:
                    return {g.Value(kLuxPerFootcandle * A)};
            }
            break;
        case Q::Cd:
            switch (choice) {
                case 0:
                    // Cd = Fc·D², with D in feet.
                    return {g.Value(B * g.Value(A * A))};
                case 1: {
                    const long double feet = g.Value(kFeetPerMetre * A);
                    return {g.Value(B * g.Value(feet * feet))};
                }
            }
            break;
        case Q::Mf:
            switch (choice) {
                case 0:
                    // Mf = 2 tan(F/2); e.g. F 90 gives about 2.
                    return {g.Value(2 * g.Tan(g.Rad(A) / 2))};
                case 1:
                    return {g.Div(A, B)};
            }
            break;
    }
    // A choice outside the target's cases, or a target that is not in the enum, ends here as a
    // fault.
    g.Fault();
    return {};
}

}  // namespace

// Maps each quantity to its stored slot; a value outside the enum falls back to Ph_H.
double& PhotometricRememberedValues::operator[](PhotometricQuantity quantity) {
    switch (quantity) {
        case Q::H:
            return Ph_H;
        case Q::V:
            return Ph_V;
        case Q::D:
            return Ph_D;
        case Q::F:
            return Ph_F;
        case Q::C:
            return Ph_C;
        case Q::K:
            return Ph_K;
        case Q::X:
            return Ph_X;
        case Q::Y:
            return Ph_Y;
        case Q::Fc:
            return Ph_Fc;
        case Q::Cd:
            return Ph_Cd;
        case Q::Mf:
            return Ph_Mf;
    }
    return Ph_H;
}

double PhotometricRememberedValues::operator[](PhotometricQuantity quantity) const {
    // Reuses the mapping of the non-const overload and returns a copy, so the const_cast never
    // writes.
    return const_cast<PhotometricRememberedValues&>(*this)[quantity];
}

PhotometricResult PhotometricCalculator::Evaluate(PhotometricQuantity target,
                                                  std::optional<int> choice, double a, double b,
                                                  double c) {
    PhotometricResult result;
    const auto targetIndex = static_cast<int>(target);
    // An absent or negative choice, a target outside the enum, or a choice beyond the target's
    // list returns the default result with nothing written.
    if (!choice || *choice < 0 || targetIndex < 0 || targetIndex >= kPhotometricQuantityCount ||
        static_cast<std::size_t>(*choice) >= PhotometricChoiceTexts(target).size()) {
        return result;
    }
    const auto knowns = PhotometricFieldQuantities(target, *choice);
    if (!knowns) return result;

    Guarded guarded;
    // Only the fields the row reads count: an unused field may hold anything.
    const double used[] = {a, b, c};
    // Field a is used by every row; b and c are used only when the row names a quantity for them.
    const bool usesField[] = {true, knowns->b.has_value(), knowns->c.has_value()};
    for (int i = 0; i < 3; ++i) {
        if (usesField[i] && !std::isfinite(used[i])) guarded.Fault();
    }
    const RowOutcome outcome = EvaluateRow(guarded, target, *choice, a, b, c);
    const double value = static_cast<double>(outcome.value);
    // Narrowing to double can turn a large finite long double into infinity, which also makes the
    // result invalid; nothing is written in that case.
    if (guarded.Faulted() || !std::isfinite(value)) {
        result.invalid = true;
        return result;
    }

    // Under the zero rule the result is 0 and marked invalid, but the inputs and that 0 are still
    // written below.
    result.resultA = outcome.zeroRule ? 0.0 : value;
    result.invalid = outcome.zeroRule;
    // The two candlepower-and-distance rows also give the lux value as resultB.
    if (target == Q::Fc && (*choice == 0 || *choice == 1)) {
        result.resultB = static_cast<double>(kLuxPerFootcandle * result.resultA);
    }
    // Rows flagged not to remember (the Fc unit conversions) write nothing. The target is written
    // last, so its result wins any slot it shares with an input.
    if (knowns->remembered) {
        result.written[static_cast<std::size_t>(knowns->a)] = a;
        if (knowns->b) result.written[static_cast<std::size_t>(*knowns->b)] = b;
        if (knowns->c) result.written[static_cast<std::size_t>(*knowns->c)] = c;
        result.written[static_cast<std::size_t>(target)] = result.resultA;
    }
    return result;
}

PhotometricResult PhotometricCalculator::PhotoMetricCalculation(PhotometricQuantity target,
                                                                std::optional<int> choice, double a,
                                                                double b, double c) {
    PhotometricResult result = Evaluate(target, choice, a, b, c);
    // Only the slots the evaluation wrote are changed; an invalid result leaves remembered_ as it
    // was, except under the zero rule.
    for (int i = 0; i < kPhotometricQuantityCount; ++i) {
        if (result.written[static_cast<std::size_t>(i)]) {
            remembered_[static_cast<Q>(i)] = *result.written[static_cast<std::size_t>(i)];
        }
    }
    return result;
}

}  // namespace quillux::engine
