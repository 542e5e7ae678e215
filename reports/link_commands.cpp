#include "link_commands.h"

#include <QRegularExpression>

#include "grid_titles.h"
#include "number_text.h"

namespace kestran {

LinkCommand link_command(const QString& url) {
    if (url.startsWith(QLatin1String("http"))) return LinkCommand::OpenExternal;
    if (url.endsWith(QLatin1String("sss"), Qt::CaseInsensitive)) return LinkCommand::SortMenu;
    if (url.endsWith(QLatin1String("xxx"), Qt::CaseInsensitive)) return LinkCommand::SelectOption;
    return LinkCommand::Navigate;
}

std::optional<long long> selected_option_id(const QString& url, const Grid& MitPotMain) {
    if (link_command(url) != LinkCommand::SelectOption) return std::nullopt;
    const QString segment = url.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    if (segment.size() < 4 || segment.at(segment.size() - 4) != QLatin1Char('.'))
        return std::nullopt;
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,15}$"));
    const QString digits = segment.left(segment.size() - 4);
    if (!whole.match(digits).hasMatch()) return std::nullopt;
    const long long id = digits.toLongLong();
    for (int row = 1; row < MitPotMain.Rows(); ++row) {
        QString cell = MitPotMain.TextMatrix(row, MitPotMainCol::ClassId);
        cell.replace(QLatin1Char(','), QLatin1Char('.'));
        if (parse_number(cell) == static_cast<double>(id)) return id;
    }
    return std::nullopt;
}

ReportLinkAction report_link_action(const QString& url, const Grid& MitPotMain,
                                    MitigationBasket& basket) {
    switch (link_command(url)) {
        case LinkCommand::Navigate:
            return ReportLinkAction::Follow;
        case LinkCommand::OpenExternal:
            return ReportLinkAction::OpenInBrowser;
        case LinkCommand::SortMenu:
            return ReportLinkAction::ShowSortMenu;
        case LinkCommand::SelectOption:
            break;
    }
    const std::optional<long long> id = selected_option_id(url, MitPotMain);
    if (id && basket.add_option(*id) == MitigationBasket::AddResult::Added)
        return ReportLinkAction::OptionAdded;
    return ReportLinkAction::Nothing;
}

}  // namespace kestran
