#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <optional>
#include <string>
#include <vector>

// Reads printed PDFs back with poppler's pdftotext (installed by the setup
// script); nothing when it is missing.

// The text of every page, in reading order, as pdftotext lays it out.
inline std::optional<std::vector<std::string>> PdfPages(const std::string &pdf) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(pdf), "-"});
    process.waitForFinished();
    const QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QChar('\f'));
    std::vector<std::string> result;
    for (const QString &page : pages)
        result.push_back(page.toStdString());
    if (!result.empty() && result.back().empty())
        result.pop_back();  // after the last page's form feed
    return result;
}

// A word on a page and where it stands, in points from the page's top left.
struct TPdfWord {
    int Page;  // from 0
    double Left, Top, Right;
    std::string Text;
};

inline std::vector<TPdfWord> PdfWords(const std::string &pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QString::fromStdString(pdf), "-"});
    process.waitForFinished();
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression kItem(
        QStringLiteral(R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
    std::vector<TPdfWord> words;
    int page = -1;
    for (auto match = kItem.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch item = match.next();
        if (item.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        words.push_back({page, item.captured(1).toDouble(), item.captured(2).toDouble(), item.captured(3).toDouble(),
                         item.captured(4).toStdString()});
    }
    return words;
}

// The first word with this text on a page; nothing when there is none.
inline std::optional<TPdfWord> FindWord(const std::vector<TPdfWord> &words, int page, const std::string &text) {
    for (const TPdfWord &word : words)
        if (word.Page == page && word.Text == text)
            return word;
    return std::nullopt;
}
