/*
 * Builds a portrait report of the basic electrical formulas: a detail band holding a word-wrapped
 * list of the filled-in formulas, a bold legend and the formula-wheel picture, then the common
 * footer with an italic sentence. The list and the picture are not fixed when the report is built.
 * A page-start hook reloads the picture from the install directory and rebuilds the list through
 * the BoxReader. WindowBoxes makes such a reader, which finds the formula boxes of a window by
 * object name at print time. FormulaList turns those texts into numbered lines, and Preview hands
 * the finished report to ReportPreview.
 */
#include "gui/electrical/form_electrical_basic_formula_print.h"

#include <QFileInfo>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <utility>

#include "engine/setup/setup_data.h"
#include "gui/report/report_preview.h"
#include "gui/widgets/resource_file.h"

namespace quillux::gui {

namespace {

constexpr double kMarginMillimetres = 12.7;
constexpr double kListTopPoints = 8.0;
constexpr double kListLinePoints = 16.0;
constexpr double kPictureGapPoints = 18.0;
constexpr double kPictureSidePoints = 230.0;
constexpr double kLegendWidthPoints = 170.0;
constexpr double kSentencePoints = 26.0;

}  // namespace

TFormElectricalBasicFormulaPrint::TFormElectricalBasicFormulaPrint(
    const engine::TQxSetupData& setup, const QString& installDir, BoxReader readBoxes)
    : report_(kTitle, ReportOrientation::Portrait),
      installDir_(installDir),
      readBoxes_(std::move(readBoxes)) {
    report_.SetMarginsMillimetres(kMarginMillimetres);
    const double width = report_.BodyWidth();

    report_.AddProductTitle(QStringLiteral("Basic Electrical Formulas Report"));

    // The list grows with its lines; the picture and the legend follow it down.
    ReportBand& detail =
        report_.SetBand(ReportBandKind::Detail,
                        kListTopPoints + kListLinePoints + kPictureGapPoints + kPictureSidePoints);
    ReportFont listFont;
    listFont.pointSize = 11.0;
    ReportElement& list = detail.AddExpression(
        QRectF(0, kListTopPoints, width, kListLinePoints),
        [this](const ReportContext&) { return formulaList_; }, listFont,
        Qt::AlignLeft | Qt::AlignTop);
    list.wordWrap = true;
    list.stretch = true;
    // The picture starts below the list's first line and the gap: 8 + 16 + 18 = 42 points. The
    // detail band is 42 + 230 = 272 points tall before the list stretches.
    const double pictureTop = kListTopPoints + kListLinePoints + kPictureGapPoints;
    ReportFont legendFont;
    legendFont.pointSize = 11.0;
    legendFont.bold = true;
    // The 72-point legend box is centred on the picture's middle: its top is 42 + 115 - 36 = 121
    // points, at the left edge of the body.
    detail.AddText(QRectF(0, pictureTop + kPictureSidePoints / 2 - 36, kLegendWidthPoints, 72),
                   QStringLiteral("P = Watts\nE = Volts\nI = Amps\nR = Resistance (Ohms)"),
                   legendFont, Qt::AlignLeft | Qt::AlignVCenter);
    // The picture is centred across the body: with a body 500 points wide, its left edge is (500 -
    // 230) / 2 = 135.
    detail.AddPictureExpression(QRectF((width - kPictureSidePoints) / 2, pictureTop,
                                       kPictureSidePoints, kPictureSidePoints),
                                [this](const ReportContext&) { return formulaWheel_; });

    ReportBand& footer = report_.AddCommonFooter(setup, kSentencePoints);
    ReportFont sentence;
    sentence.pointSize = 9.0;
    sentence.italic = true;
    ReportElement& text = footer.AddText(QRectF(0, 0, width, kSentencePoints), kFooterSentence,
                                         sentence, Qt::AlignCenter);
    text.wordWrap = true;

    // The hook runs at the start of each page, so the list and the picture reflect the boxes at
    // print time, not at construction; the page number is ignored.
    report_.AddPageStartHook([this](int) { QuickRepStartPage(); });
}

void TFormElectricalBasicFormulaPrint::QuickRepStartPage() {
    const QString picturePath = installDir_ + QStringLiteral("Resources/ohmlaw.bmp");
    formulaWheel_ = LoadResourcePicture(picturePath);
    // Without a reader the list is empty and only the legend, the picture and the footer print.
    formulaList_ = readBoxes_ ? FormulaList(readBoxes_()) : QString();
}

// Formulas are walked in table order and matched to boxes by reportNumber - 1. A formula with
// either input empty is skipped without using up a number, so the printed numbers stay
// consecutive: if formula 2 is blank, formula 3 prints as "2". A blank line follows every formula
// except the one whose report number equals kBasicFormulaCount.
QString TFormElectricalBasicFormulaPrint::FormulaList(const FormulaBoxes& boxes) {
    QStringList lines;
    int number = 1;
    for (const engine::BasicFormulaInfo& formula : engine::BasicFormulaTable()) {
        const FormulaTexts& texts = boxes[formula.reportNumber - 1];
        if (texts.a.isEmpty() || texts.b.isEmpty()) continue;
        lines << QString::number(number) + QString::fromUtf8(formula.firstLiteral) + texts.a +
                     QString::fromUtf8(formula.secondLiteral) + texts.b +
                     QString::fromUtf8(formula.thirdLiteral) + texts.result;
        if (formula.reportNumber != engine::kBasicFormulaCount) lines << QString();
        ++number;
    }
    return lines.join(QLatin1Char('\n'));
}

TFormElectricalBasicFormulaPrint::BoxReader TFormElectricalBasicFormulaPrint::WindowBoxes(
    const QWidget* window) {
    // QPointer needs a non-const object, hence the const_cast. Once the window is destroyed the
    // guard is null and the reader returns empty texts, so FormulaList prints no lines.
    return [guard = QPointer<QWidget>(const_cast<QWidget*>(window))] {
        FormulaBoxes boxes;
        if (guard.isNull()) return boxes;
        auto text = [&](const char* name) {
            const QWidget* box = guard->findChild<const QWidget*>(QString::fromLatin1(name));
            // Any widget with a "text" property works here; a name with no matching child gives an
            // empty text, which drops that formula from the list.
            return box != nullptr ? box->property("text").toString() : QString();
        };
        for (const engine::BasicFormulaInfo& formula : engine::BasicFormulaTable()) {
            boxes[formula.reportNumber - 1] = {text(formula.inputBoxA), text(formula.inputBoxB),
                                               text(formula.resultBox)};
        }
        return boxes;
    };
}

void TFormElectricalBasicFormulaPrint::Preview(QWidget* caller) {
    ReportPreview::ShowReport(report_, caller);
}

}  // namespace quillux::gui
