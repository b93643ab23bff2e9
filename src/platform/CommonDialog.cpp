/*
 * Splits a filter string into its description and pattern pairs.
 */
#include "platform/CommonDialog.h"

#include <QList>

namespace bp {

QList<CommonDialog::FilterEntry> CommonDialog::parseFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QList<FilterEntry> entries;
    // An unpaired last part is dropped: "A|*.a|" splits into three parts but gives one entry.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts.at(i).isEmpty() && parts.at(i + 1).isEmpty())
            continue;
        entries.append({parts.at(i), parts.at(i + 1)});
    }
    return entries;
}

} // namespace bp
