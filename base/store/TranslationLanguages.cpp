/*
 * Holds a fixed table of languages and finds an entry in it by code. The table is built on the
 * first call and lives until the program ends, so the references and pointers handed out stay
 * valid. Its order is also the order in which availableTranslations() lists its works.
 */
#include "store/TranslationLanguages.h"

namespace {

// The code and the font are read as Latin-1, the Arabic name as UTF-8.
TranslationLanguage lang(const char* code, const char* name, const char* font,
    Qt::LayoutDirection direction = Qt::LeftToRight)
{
    return { QString::fromLatin1(code), QString::fromUtf8(name), direction, QString::fromLatin1(font) };
}

} // namespace

const QList<TranslationLanguage>& translationLanguages()
{
    // The faces come from Debian's fonts-noto-core (Latin, Cyrillic, Bengali, Nastaliq) and
    // fonts-wqy-microhei (Chinese), which scripts/setup installs.
    static const QList<TranslationLanguage> all {
        lang("bn", "البنغالية", "Noto Sans Bengali"),
        lang("zh", "الصينية", "WenQuanYi Micro Hei"),
        lang("en", "الإنجليزية", "Noto Sans"),
        lang("es", "الإسبانية", "Noto Sans"),
        lang("fr", "الفرنسية", "Noto Sans"),
        lang("id", "الإندونيسية", "Noto Sans"),
        lang("ru", "الروسية", "Noto Sans"),
        lang("sv", "السويدية", "Noto Sans"),
        lang("tr", "التركية", "Noto Sans"),
        lang("ur", "الأردية", "Noto Nastaliq Urdu", Qt::RightToLeft),
        lang("translit", "النطق بالحروف اللاتينية", "Noto Sans"),
        lang("de", "الألمانية", "Noto Sans"),
        lang("it", "الإيطالية", "Noto Sans"),
        lang("nl", "الهولندية", "Noto Sans"),
        lang("ms", "الملايوية", "Noto Sans"),
        lang("bs", "البوسنية", "Noto Sans"),
        lang("sq", "الألبانية", "Noto Sans"),
        lang("hi", "الهندية", "Noto Sans Devanagari"),
        lang("fa", "الفارسية", "Noto Naskh Arabic", Qt::RightToLeft),
    };
    return all;
}

const TranslationLanguage* translationLanguage(QStringView code)
{
    // The loop must bind by reference: the address returned has to be that of the shared entry,
    // not of a copy.
    for (const TranslationLanguage& l : translationLanguages())
        if (code.compare(l.code, Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}
