#pragma once

#include "analysis/lexical_indices.h"

#include <QString>
#include <QWidget>

class QDoubleSpinBox;
class QSpinBox;
class QTableWidget;

namespace quorvel {

class Analysis;

// The window "Statistics": the lexical-diversity indices of the processed
// text, one row each, with the four parameters editable (the indices follow
// at once) and Copy, which puts the table's header and the text's row on
// the clipboard as tab-separated values for a spreadsheet: exactly what
// `quorvel-cli indices FILE` writes after its "#" lines with the same
// parameters, the file name escaped as there (output/index_row.h). The cells
// show the values as the tool writes them; an index not defined for the text
// is an empty cell here and "NA" in the copied row.
class StatisticsWindow : public QWidget
{
    Q_OBJECT

public:
    StatisticsWindow(const Analysis& analysis, QWidget* parent);

    // The analysis was replaced or dropped: the indices are computed again.
    // `fileName` names the text in the copied row; empty for a typed text.
    void analysisChanged(const QString& fileName);

    const LexicalIndices& indices() const { return indices_; }
    IndexParameters parameters() const;
    void setParameters(const IndexParameters& parameters);
    // The header line and the text's row, as Copy puts them on the clipboard.
    QString tableText() const;
    void copy() const;

    QTableWidget* table = nullptr;
    QSpinBox* windowBox = nullptr;
    QSpinBox* segmentBox = nullptr;
    QDoubleSpinBox* thresholdBox = nullptr;
    QSpinBox* drawsBox = nullptr;

private:
    void recompute();
    void showValues();

    const Analysis& analysis_;
    QString fileName_;
    LexicalIndices indices_;
};

} // namespace quorvel
