/*
 * Checks PhotometricCalculator's formulas row by row: each row names a target quantity, a choice
 * of formula and up to three inputs, and expects the two results as two-decimal text, the invalid
 * flag, and exactly which quantities the evaluation writes into the calculator's remembered
 * values. A second table covers inputs near right angles, where tangents give very large or very
 * small but finite results. Further tests check that each field description lists the quantities
 * its formula actually reads. They also check that every listed choice evaluates, and that the
 * selector and choice texts stay as they are.
 */
#include "engine/photometric/photometric_calculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/number/format_float_value.h"

namespace quillux::engine {
namespace {

using Q = PhotometricQuantity;

// Results are compared as fixed text with two decimals, so last-digit floating noise does not
// matter and a near-zero result such as H at C = 90 still reads "0.00".
std::string TwoDecimals(double value) { return FormatFloatValue(value, FloatFormat::Fixed, 15, 2); }

// One expected write: the quantity whose remembered value must be set, and the value it must get.
struct Written {
    Q quantity;
    double value;
};

// A row of kCases: target and choice pick the formula, a, b and c are passed in field order, and
// the rest is what the evaluation must give.
struct Case {
    const char* name;
    Q target;
    // Index into the target's list of choices; an index past the list evaluates to nothing (see
    // choice_beyond_list_gives_nothing).
    int choice;
    // Inputs in the order of the formula's fields; a field the formula does not read may hold
    // anything, even infinity.
    double a, b, c;
    const char* shownA;  // result A at two decimals
    // Second result, which only the Fc conversions set, e.g. 10 Fc from 10 feet and 1000 Cd also
    // shows "107.64".
    const char* shownB;
    // Expected invalid flag; an invalid row may still list writes, as
    // d_from_zero_cd_remembers_zero does.
    bool invalid;
    // Each quantity appears at most once; an empty list means no remembered value may change.
    std::vector<Written> written;  // exactly these, nothing else
};

// Angles derived as a quarter turn minus another angle carry this value instead of 90, so C from K
// = 30 writes kQuarterTurnDegrees - 30, which still shows as "60.00".
const double kQuarterTurnDegrees = 90.0000025044782;

// Rows use small right triangles whose results are exact, e.g. D = 10 and V = 6 give H = 8;
// swapping them to D = 6 and V = 10 asks for the root of a negative and is invalid. A zero
// divisor, an arc sine above one or an infinite input or result is invalid too. Lux conversions
// (Fc choices 2 and 3) give a result but remember nothing.
const std::vector<Case> kCases = {
    {"h_from_d_and_v",
     Q::H,
     0,
     10,
     6,
     0,
     "8.00",
     "0.00",
     false,
     {{Q::D, 10}, {Q::V, 6}, {Q::H, 8}}},
    {"h_from_d_and_v_negative_root", Q::H, 0, 6, 10, 0, "0.00", "0.00", true, {}},
    {"h_from_v_and_c_45",
     Q::H,
     1,
     5,
     45,
     0,
     "5.00",
     "0.00",
     false,
     {{Q::V, 5}, {Q::C, 45}, {Q::H, 5}}},
    {"h_from_v_and_c_zero_divides", Q::H, 1, 5, 0, 0, "0.00", "0.00", true, {}},
    {"h_from_v_and_c_90_is_near_zero",
     Q::H,
     1,
     5,
     90,
     0,
     "0.00",
     "0.00",
     false,
     {{Q::V, 5}, {Q::C, 90}, {Q::H, 0}}},
    {"h_from_d_and_c_above_90_is_negative",
     Q::H,
     2,
     10,
     120,
     0,
     "-5.00",
     "0.00",
     false,
     {{Q::D, 10}, {Q::C, 120}, {Q::H, -5}}},
    {"h_from_d_and_k",
     Q::H,
     3,
     10,
     30,
     0,
     "5.00",
     "0.00",
     false,
     {{Q::D, 10}, {Q::K, 30}, {Q::H, 5}}},
    {"h_from_v_and_k",
     Q::H,
     4,
     10,
     45,
     0,
     "10.00",
     "0.00",
     false,
     {{Q::V, 10}, {Q::K, 45}, {Q::H, 10}}},
    {"v_from_d_and_h",
     Q::V,
     0,
     10,
     8,
     0,
     "6.00",
     "0.00",
     false,
     {{Q::D, 10}, {Q::H, 8}, {Q::V, 6}}},
    {"v_from_h_and_c",
     Q::V,
     1,
     10,
     45,
     0,
     "10.00",
     "0.00",
     false,
     {{Q::H, 10}, {Q::C, 45}, {Q::V, 10}}},
    {"v_from_d_and_c",
     Q::V,
     2,
     10,
     30,
     0,
     "5.00",
     "0.00",
     false,
     {{Q::D, 10}, {Q::C, 30}, {Q::V, 5}}},
    {"v_from_d_and_k",
     Q::V,
     3,
     10,
     60,
     0,
     "5.00",
     "0.00",
     false,
     {{Q::D, 10}, {Q::K, 60}, {Q::V, 5}}},
    {"v_from_h_and_k_zero_divides", Q::V, 4, 10, 0, 0, "0.00", "0.00", true, {}},
    {"d_from_x_and_f_90",
     Q::D,
     0,
     10,
     90,
     0,
     "5.00",
     "0.00",
     false,
     {{Q::X, 10}, {Q::F, 90}, {Q::D, 5}}},
    {"d_from_x_and_f_zero_divides", Q::D, 0, 10, 0, 0, "0.00", "0.00", true, {}},
    {"d_from_x_and_mf",
     Q::D,
     1,
     10,
     0.5,
     0,
     "20.00",
     "0.00",
     false,
     {{Q::X, 10}, {Q::Mf, 0.5}, {Q::D, 20}}},
    {"d_from_x_and_mf_zero_over_zero", Q::D, 1, 0, 0, 0, "0.00", "0.00", true, {}},
    {"d_from_v_and_h",
     Q::D,
     2,
     6,
     8,
     0,
     "10.00",
     "0.00",
     false,
     {{Q::V, 6}, {Q::H, 8}, {Q::D, 10}}},
    {"d_from_h_and_c",
     Q::D,
     3,
     5,
     60,
     0,
     "10.00",
     "0.00",
     false,
     {{Q::H, 5}, {Q::C, 60}, {Q::D, 10}}},
    {"d_from_v_and_c",
     Q::D,
     4,
     5,
     30,
     0,
     "10.00",
     "0.00",
     false,
     {{Q::V, 5}, {Q::C, 30}, {Q::D, 10}}},
    {"d_from_v_and_c_zero_divides", Q::D, 4, 5, 0, 0, "0.00", "0.00", true, {}},
    {"d_from_h_and_k",
     Q::D,
     5,
     5,
     30,
     0,
     "10.00",
     "0.00",
     false,
     {{Q::H, 5}, {Q::K, 30}, {Q::D, 10}}},
    {"d_from_v_and_k",
     Q::D,
     6,
     5,
     60,
     0,
     "10.00",
     "0.00",
     false,
     {{Q::V, 5}, {Q::K, 60}, {Q::D, 10}}},
    {"d_from_cd_and_fc",
     Q::D,
     7,
     1000,
     10,
     0,
     "10.00",
     "0.00",
     false,
     {{Q::Cd, 1000}, {Q::Fc, 10}, {Q::D, 10}}},
    {"d_from_zero_cd_remembers_zero",
     Q::D,
     7,
     0,
     5,
     0,
     "0.00",
     "0.00",
     true,
     {{Q::Cd, 0}, {Q::Fc, 5}, {Q::D, 0}}},
    {"d_from_zero_fc_faults", Q::D, 7, 100, 0, 0, "0.00", "0.00", true, {}},
    {"f_from_mf",
     Q::F,
     0,
     1,
     0,
     0,
     "53.13",
     "0.00",
     false,
     {{Q::Mf, 1}, {Q::F, 53.13010235415598}}},
    {"f_from_x_and_d",
     Q::F,
     1,
     10,
     5,
     0,
     "90.00",
     "0.00",
     false,
     {{Q::X, 10}, {Q::D, 5}, {Q::F, 90}}},
    {"f_from_x_and_zero_d_divides", Q::F, 1, 10, 0, 0, "0.00", "0.00", true, {}},
    {"c_from_v_and_h",
     Q::C,
     0,
     5,
     5,
     0,
     "45.00",
     "0.00",
     false,
     {{Q::V, 5}, {Q::H, 5}, {Q::C, 45}}},
    {"c_from_v_and_d",
     Q::C,
     1,
     5,
     10,
     0,
     "30.00",
     "0.00",
     false,
     {{Q::V, 5}, {Q::D, 10}, {Q::C, 30}}},
    {"c_from_v_and_d_arcsin_above_one", Q::C, 1, 10, 5, 0, "0.00", "0.00", true, {}},
    {"c_from_h_and_d",
     Q::C,
     2,
     5,
     10,
     0,
     "60.00",
     "0.00",
     false,
     {{Q::H, 5}, {Q::D, 10}, {Q::C, kQuarterTurnDegrees - 30}}},
    {"c_from_k",
     Q::C,
     3,
     30,
     0,
     0,
     "60.00",
     "0.00",
     false,
     {{Q::K, 30}, {Q::C, kQuarterTurnDegrees - 30}}},
    {"k_from_h_and_v",
     Q::K,
     0,
     5,
     5,
     0,
     "45.00",
     "0.00",
     false,
     {{Q::H, 5}, {Q::V, 5}, {Q::K, 45}}},
    {"k_from_d_and_v",
     Q::K,
     1,
     10,
     5,
     0,
     "60.00",
     "0.00",
     false,
     {{Q::D, 10}, {Q::V, 5}, {Q::K, kQuarterTurnDegrees - 30}}},
    {"k_from_d_and_v_zero_d_divides", Q::K, 1, 0, 5, 0, "0.00", "0.00", true, {}},
    {"k_from_h_and_d",
     Q::K,
     2,
     5,
     10,
     0,
     "30.00",
     "0.00",
     false,
     {{Q::H, 5}, {Q::D, 10}, {Q::K, 30}}},
    {"k_from_c",
     Q::K,
     3,
     60,
     0,
     0,
     "30.00",
     "0.00",
     false,
     {{Q::C, 60}, {Q::K, kQuarterTurnDegrees - 60}}},
    {"x_from_d_and_f",
     Q::X,
     0,
     5,
     90,
     0,
     "10.00",
     "0.00",
     false,
     {{Q::D, 5}, {Q::F, 90}, {Q::X, 10}}},
    {"x_from_d_and_mf",
     Q::X,
     1,
     20,
     0.5,
     0,
     "10.00",
     "0.00",
     false,
     {{Q::D, 20}, {Q::Mf, 0.5}, {Q::X, 10}}},
    {"y_from_v_f_and_k",
     Q::Y,
     0,
     10,
     20,
     30,
     "4.75",
     "0.00",
     false,
     {{Q::V, 10}, {Q::F, 20}, {Q::K, 30}, {Q::Y, 4.751293969110776}}},
    {"fc_from_feet_and_cd",
     Q::Fc,
     0,
     10,
     1000,
     0,
     "10.00",
     "107.64",
     false,
     {{Q::D, 10}, {Q::Cd, 1000}, {Q::Fc, 10}}},
    {"fc_from_metres_and_cd",
     Q::Fc,
     1,
     10,
     1000,
     0,
     "0.93",
     "10.00",
     false,
     {{Q::D, 10}, {Q::Cd, 1000}, {Q::Fc, 0.9290304}}},
    {"fc_from_zero_feet_faults_with_zero_lux", Q::Fc, 0, 0, 1000, 0, "0.00", "0.00", true, {}},
    {"fc_from_lux_remembers_nothing", Q::Fc, 2, 107.639104, 0, 0, "10.00", "0.00", false, {}},
    {"lux_from_fc_remembers_nothing", Q::Fc, 3, 10, 0, 0, "107.64", "0.00", false, {}},
    {"cd_from_feet_and_fc",
     Q::Cd,
     0,
     20,
     50,
     0,
     "20000.00",
     "0.00",
     false,
     {{Q::D, 20}, {Q::Fc, 50}, {Q::Cd, 20000}}},
    {"cd_from_metres_and_fc",
     Q::Cd,
     1,
     10,
     1,
     0,
     "1076.39",
     "0.00",
     false,
     {{Q::D, 10}, {Q::Fc, 1}, {Q::Cd, 1076.391041670972}}},
    {"mf_from_f", Q::Mf, 0, 90, 0, 0, "2.00", "0.00", false, {{Q::F, 90}, {Q::Mf, 2}}},
    {"mf_from_x_and_d",
     Q::Mf,
     1,
     10,
     20,
     0,
     "0.50",
     "0.00",
     false,
     {{Q::X, 10}, {Q::D, 20}, {Q::Mf, 0.5}}},
    {"mf_from_x_and_zero_d_divides", Q::Mf, 1, 10, 0, 0, "0.00", "0.00", true, {}},
    {"choice_beyond_list_gives_nothing", Q::F, 2, 10, 5, 0, "0.00", "0.00", false, {}},
    {"unused_field_may_be_infinite",
     Q::C,
     3,
     30,
     std::numeric_limits<double>::infinity(),
     0,
     "60.00",
     "0.00",
     false,
     {{Q::K, 30}, {Q::C, kQuarterTurnDegrees - 30}}},
    {"infinite_input_faults",
     Q::X,
     1,
     std::numeric_limits<double>::infinity(),
     2,
     0,
     "0.00",
     "0.00",
     true,
     {}},
    {"overflow_to_infinity_faults", Q::Cd, 0, 1e200, 1, 0, "0.00", "0.00", true, {}},
};

// Parameterised over kCases; each row runs as its own named test.
class PhotometricRowTest : public ::testing::TestWithParam<Case> {};

TEST_P(PhotometricRowTest, GivesTheResultAndWritesOnlyItsRememberedValues) {
    const Case& c = GetParam();
    // A fresh calculator per row, so values remembered by one row cannot leak into the next.
    PhotometricCalculator calculator;
    // Every remembered value starts at a sentinel, so an unexpected write shows.
    for (int i = 0; i < kPhotometricQuantityCount; ++i)
        calculator.Remembered()[static_cast<Q>(i)] = -777;

    const PhotometricResult result =
        calculator.PhotoMetricCalculation(c.target, c.choice, c.a, c.b, c.c);

    // Both results must match the row's text, including the second one that most formulas leave at
    // zero.
    EXPECT_EQ(TwoDecimals(result.resultA), c.shownA);
    EXPECT_EQ(TwoDecimals(result.resultB), c.shownB);
    EXPECT_EQ(result.invalid, c.invalid);
    // Every quantity is checked, not just the listed ones, so an extra write fails as well as a
    // missing one.
    for (int i = 0; i < kPhotometricQuantityCount; ++i) {
        const Q q = static_cast<Q>(i);
        std::optional<double> expected;
        for (const Written& w : c.written) {
            // The last matching entry would win, but rows list each quantity once.
            if (w.quantity == q) expected = w.value;
        }
        // Names the quantity in any failure message below.
        SCOPED_TRACE(std::string(PhotometricLetter(q)));
        if (expected) {
            // ASSERT, because the lines after it dereference the optional.
            ASSERT_TRUE(result.written[static_cast<std::size_t>(i)].has_value());
            // Relative tolerance with a floor of 1: an expected 20000 allows 2e-5, an expected 0.5
            // allows 1e-9.
            EXPECT_NEAR(*result.written[static_cast<std::size_t>(i)], *expected,
                        1e-9 * std::max(1.0, std::abs(*expected)));
            // The remembered store must hold exactly the value the result reports as written.
            EXPECT_DOUBLE_EQ(calculator.Remembered()[q],
                             *result.written[static_cast<std::size_t>(i)]);
        } else {
            EXPECT_FALSE(result.written[static_cast<std::size_t>(i)].has_value());
            // Unwritten quantities keep the -777 sentinel set above.
            EXPECT_EQ(calculator.Remembered()[q], -777);
        }
    }
}

// Test names come from the row names, which must be unique and made only of letters, digits and
// underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(Rows, PhotometricRowTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Right angles: the tangent of 90° is a very large finite number of the sign of an angle
// just short of 90°, so the results are huge or tiny, and positive.
struct RightAngleCase {
    // Row name, also used as the test name.
    const char* name;
    Q target;
    int choice;
    double a, b, c;
    // Inclusive bounds; equal bounds ask for an exact value.
    double atLeast;  // the result lies in [atLeast, atMost]
    double atMost;
};

// Bounds span about two decades around the expected magnitude, e.g. H from V = 10 and K = 90 lies
// in [1e16, 1e18]. y_from_v_f_0_and_k_90 is the one row asking for exactly 0.
const RightAngleCase kRightAngleCases[] = {
    {"h_from_v_and_c_90", Q::H, 1, 10, 90, 0, 1e-16, 1e-15},
    {"h_from_d_and_c_90", Q::H, 2, 10, 90, 0, 1e-16, 1e-14},
    {"h_from_v_and_k_90", Q::H, 4, 10, 90, 0, 1e16, 1e18},
    {"v_from_h_and_c_90", Q::V, 1, 10, 90, 0, 1e16, 1e18},
    {"v_from_d_and_k_90", Q::V, 3, 10, 90, 0, 1e-16, 1e-14},
    {"v_from_h_and_k_90", Q::V, 4, 10, 90, 0, 1e-16, 1e-15},
    {"d_from_x_and_f_180", Q::D, 0, 10, 180, 0, 1e-17, 1e-15},
    {"d_from_h_and_c_90", Q::D, 3, 10, 90, 0, 1e16, 1e18},
    {"d_from_v_and_k_90", Q::D, 6, 10, 90, 0, 1e16, 1e18},
    {"x_from_d_and_f_180", Q::X, 0, 10, 180, 0, 1e16, 1e18},
    {"y_from_v_f_180_and_k_0", Q::Y, 0, 10, 180, 0, 1e16, 1e18},
    {"y_from_v_f_0_and_k_90", Q::Y, 0, 10, 0, 90, 0, 0},
    {"mf_from_f_180", Q::Mf, 0, 180, 0, 0, 1e15, 1e17},
};

class PhotometricRightAngleTest : public ::testing::TestWithParam<RightAngleCase> {};

TEST_P(PhotometricRightAngleTest, GivesAHugeOrTinyPositiveResult) {
    const RightAngleCase& c = GetParam();
    PhotometricCalculator calculator;
    const PhotometricResult result =
        calculator.PhotoMetricCalculation(c.target, c.choice, c.a, c.b, c.c);
    // A huge finite tangent result is not treated as invalid, unlike an infinite one.
    EXPECT_FALSE(result.invalid);
    EXPECT_GE(result.resultA, c.atLeast);
    EXPECT_LE(result.resultA, c.atMost);
    // The target's remembered value must equal the result exactly, however large or small.
    EXPECT_EQ(calculator.Remembered()[c.target], result.resultA);
}

INSTANTIATE_TEST_SUITE_P(Rows, PhotometricRightAngleTest, ::testing::ValuesIn(kRightAngleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhotometricCalculatorTest, FieldQuantitiesAreTheOnesTheFormulasRead) {
    // Every row's fields: a value put into a field the row does not read changes nothing, and
    // the evaluation remembers exactly the fields' quantities (lux conversions: nothing).
    for (int t = 0; t < kPhotometricQuantityCount; ++t) {
        const Q target = static_cast<Q>(t);
        // The number of choices comes from the choice texts, so each text must have a matching
        // formula and field description.
        const int count = static_cast<int>(PhotometricChoiceTexts(target).size());
        for (int choice = 0; choice < count; ++choice) {
            SCOPED_TRACE(std::string(PhotometricLetter(target)) + " " + std::to_string(choice));
            const auto fields = PhotometricFieldQuantities(target, choice);
            ASSERT_TRUE(fields.has_value());
            // An arc sine or a root of a difference needs the smaller or the larger side first.
            double a = 3, b = 4;
            // e.g. H from D and V with D = 3 and V = 4 is the root of 9 − 16 and invalid, so the
            // inputs become D = 4 and V = 3.
            if (PhotometricCalculator::Evaluate(target, choice, a, b, 5).invalid) std::swap(a, b);
            const PhotometricResult r = PhotometricCalculator::Evaluate(target, choice, a, b, 5);
            ASSERT_FALSE(r.invalid);
            // Fields the formula does not read get 77 and 88 instead; field a is read by every
            // formula.
            const PhotometricResult other = PhotometricCalculator::Evaluate(
                target, choice, a, fields->b ? b : 77, fields->c ? 5 : 88);
            EXPECT_EQ(r.resultA, other.resultA);
            for (int i = 0; i < kPhotometricQuantityCount; ++i) {
                const Q q = static_cast<Q>(i);
                // A quantity must be written only when the description says the formula remembers,
                // and then only the target and the field quantities.
                const bool expected = fields->remembered && (q == target || q == fields->a ||
                                                             q == fields->b || q == fields->c);
                EXPECT_EQ(r.written[static_cast<std::size_t>(i)].has_value(), expected)
                    << PhotometricLetter(q);
            }
        }
        // One past the last choice and -1 both have no description.
        EXPECT_FALSE(PhotometricFieldQuantities(target, count).has_value());
        EXPECT_FALSE(PhotometricFieldQuantities(target, -1).has_value());
    }
    // Spot checks: Y reads three fields, C from K reads one, and K choice 1 reads D then V in that
    // order.
    EXPECT_EQ(PhotometricFieldQuantities(Q::Y, 0)->Count(), 3);
    EXPECT_EQ(PhotometricFieldQuantities(Q::C, 3)->Count(), 1);
    EXPECT_EQ(PhotometricFieldQuantities(Q::K, 1)->a, Q::D);
    EXPECT_EQ(PhotometricFieldQuantities(Q::K, 1)->b, Q::V);
}

TEST(PhotometricCalculatorTest, QuarterTurnIsTheSinglePrecisionValue) {
    // C from K = 30 shows 60 but keeps the single-precision quarter turn in its last digits.
    PhotometricCalculator calculator;
    calculator.PhotoMetricCalculation(Q::C, 3, 30, 0, 0);
    // The remembered C is not exactly 60, even though it prints as "60.00" at two decimals.
    EXPECT_NE(calculator.Remembered().Ph_C, 60.0);
    EXPECT_EQ(FormatFloatValue(calculator.Remembered().Ph_C, FloatFormat::General, 15, 0),
              "60.0000025044782");
}

// With no choice selected, nothing is evaluated: result 0, not invalid, and a previously
// remembered H of 3 stays.
TEST(PhotometricCalculatorTest, NoChoiceGivesZeroAndWritesNothing) {
    PhotometricCalculator calculator;
    calculator.Remembered().Ph_H = 3;
    const PhotometricResult result =
        calculator.PhotoMetricCalculation(Q::H, std::nullopt, 10, 6, 0);
    EXPECT_EQ(result.resultA, 0);
    EXPECT_FALSE(result.invalid);
    EXPECT_EQ(calculator.Remembered().Ph_H, 3);
}

TEST(PhotometricCalculatorTest, EveryListedChoiceEvaluatesAndNoOtherDoes) {
    // Every (target, choice) of the selector lists is a formula that evaluates for one of two
    // plain input orders (an arc sine needs its smaller side first); an index just past each
    // list is not a formula.
    for (int t = 0; t < kPhotometricQuantityCount; ++t) {
        const Q target = static_cast<Q>(t);
        const int count = static_cast<int>(PhotometricChoiceTexts(target).size());
        for (int choice = 0; choice < count; ++choice) {
            // The two orders swap a and b; c = 10 is the same in both.
            const PhotometricResult r1 = PhotometricCalculator::Evaluate(target, choice, 4, 3, 10);
            const PhotometricResult r2 = PhotometricCalculator::Evaluate(target, choice, 3, 4, 10);
            SCOPED_TRACE(std::string(PhotometricLetter(target)) + " " + std::to_string(choice));
            // A formula counts as evaluating only when it is valid and non-zero in at least one
            // order.
            EXPECT_TRUE((!r1.invalid && r1.resultA != 0) || (!r2.invalid && r2.resultA != 0));
        }
        // count is one past the last listed choice.
        const PhotometricResult past = PhotometricCalculator::Evaluate(target, count, 4, 3, 10);
        EXPECT_EQ(past.resultA, 0);
        // Only the target's own entry is checked for no write.
        EXPECT_FALSE(past.written[static_cast<std::size_t>(t)].has_value());
    }
}

// Texts are compared character for character, doubled and trailing blanks included.
TEST(PhotometricQuantityTest, SelectorAndChoiceTextsKeepTheirBlanks) {
    EXPECT_EQ(PhotometricSelectorText(Q::Fc), "Fc:  FootCandle  or Lx: Lux ");
    EXPECT_EQ(PhotometricSelectorText(Q::Mf), "mF:  Magnification factor");
    EXPECT_EQ(PhotometricChoiceTexts(Q::D)[7], "Cd and Fc");
    EXPECT_EQ(PhotometricChoiceTexts(Q::Y)[0], "V, F and K");
    EXPECT_EQ(PhotometricQuantityFromLetter("Fc"), Q::Fc);
    // An unknown letter yields no quantity instead of a default.
    EXPECT_FALSE(PhotometricQuantityFromLetter("Z").has_value());
}

}  // namespace
}  // namespace quillux::engine
