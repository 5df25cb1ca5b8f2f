#pragma once

#include <QByteArray>
#include <QLocale>

// The locale in which the user interface formats dates and numbers: the
// interface language (German, the only one Paxlet ships) combined with the
// region of the user's own locale, so that dates follow the user's regional
// conventions in the interface language.
class AppLocale {
public:
    // Built from QLocale::system() once, on first use.
    static const AppLocale& current();

    // The interface language with the region of `user`; plain German when
    // `user` names no region (the "C" locale).
    explicit AppLocale(const QLocale& user);

    const QLocale& locale() const { return m_locale; }
    // The same locale as an ICU locale id: "de_CH", or "de" without region.
    // Qt falls back to another region where it has no data for a pair
    // (de_US formats as de_DE); ICU keeps the region it is given.
    const QByteArray& icuId() const { return m_icuId; }

private:
    QLocale m_locale;
    QByteArray m_icuId;
};
