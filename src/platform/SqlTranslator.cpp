#include "SqlTranslator.h"

#include "DateTime.h"
#include "Errors.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>
#include <vector>

QString databaseKindName(DatabaseKind kind)
{
    return kind == DatabaseKind::MSSQLServer ? QStringLiteral("mssqlserver") : QStringLiteral("access");
}

namespace {

struct Token
{
    enum class Type { Word, Number, String, HashDate, Symbol };
    Type type;
    qsizetype begin;
    qsizetype end;
    QString text; // a string literal's or #date#'s contents, unescaped
};

[[noreturn]] void fail(const QString &message)
{
    throw EngineError(message);
}

bool isWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

std::vector<Token> tokenize(const QString &sql)
{
    std::vector<Token> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const qsizetype begin = i;
        if (c.isSpace()) {
            ++i;
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(sql.at(i)))
                ++i;
            tokens.push_back({Token::Type::Word, begin, i, sql.mid(begin, i - begin)});
        } else if (c.isDigit()) {
            while (i < n && sql.at(i).isDigit())
                ++i;
            if (i + 1 < n && sql.at(i) == QLatin1Char('.') && sql.at(i + 1).isDigit()) {
                ++i;
                while (i < n && sql.at(i).isDigit())
                    ++i;
            }
            tokens.push_back({Token::Type::Number, begin, i, sql.mid(begin, i - begin)});
        } else if (c == QLatin1Char('\'')) {
            QString text;
            ++i;
            for (;;) {
                if (i >= n)
                    fail(QStringLiteral("Unterminated text literal in: %1").arg(sql));
                if (sql.at(i) == QLatin1Char('\'')) {
                    if (i + 1 < n && sql.at(i + 1) == QLatin1Char('\'')) {
                        text += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += sql.at(i++);
            }
            tokens.push_back({Token::Type::String, begin, i, text});
        } else if (c == QLatin1Char('#')) {
            const qsizetype close = sql.indexOf(QLatin1Char('#'), i + 1);
            if (close < 0)
                fail(QStringLiteral("Unterminated date literal in: %1").arg(sql));
            i = close + 1;
            tokens.push_back({Token::Type::HashDate, begin, i, sql.mid(begin + 1, close - begin - 1)});
        } else {
            static const QStringList twoCharSymbols = {QStringLiteral("<="), QStringLiteral(">="),
                                                       QStringLiteral("<>"), QStringLiteral("!=")};
            const QString two = sql.mid(i, 2);
            if (twoCharSymbols.contains(two)) {
                i += 2;
                tokens.push_back({Token::Type::Symbol, begin, i, two});
            } else if (QStringLiteral("=<>(),.*;+-/").contains(c)) {
                ++i;
                tokens.push_back({Token::Type::Symbol, begin, i, QString(c)});
            } else {
                fail(QStringLiteral("Unexpected character '%1' in: %2").arg(c).arg(sql));
            }
        }
    }
    return tokens;
}

bool isSymbol(const Token &t, const QString &symbol)
{
    return t.type == Token::Type::Symbol && t.text == symbol;
}

bool isWord(const Token &t, const char *word)
{
    return t.type == Token::Type::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isComparison(const Token &t)
{
    static const QStringList operators = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("!="),
                                          QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("<="),
                                          QStringLiteral(">=")};
    return t.type == Token::Type::Symbol && operators.contains(t.text);
}

// A value written into the statement, spanning tokens first..last.
struct Literal
{
    enum class Form { Quoted, Bare, HashDate, Convert, Null };
    Form form;
    QString text;
    int first;
    int last;
};

// A token that ends an operand: a minus after it is a subtraction, not a sign.
bool endsOperand(const Token &t)
{
    return t.type == Token::Type::Word || t.type == Token::Type::Number || t.type == Token::Type::String
        || t.type == Token::Type::HashDate || isSymbol(t, QStringLiteral(")"));
}

std::optional<Literal> literalAt(const std::vector<Token> &tokens, int i)
{
    const int n = int(tokens.size());
    const Token &t = tokens[i];
    switch (t.type) {
    case Token::Type::String:
        return Literal{Literal::Form::Quoted, t.text, i, i};
    case Token::Type::HashDate:
        return Literal{Literal::Form::HashDate, t.text, i, i};
    case Token::Type::Number:
        return Literal{Literal::Form::Bare, t.text, i, i};
    case Token::Type::Symbol:
        if (t.text == QLatin1String("-") && i + 1 < n && tokens[i + 1].type == Token::Type::Number
            && (i == 0 || !endsOperand(tokens[i - 1])))
            return Literal{Literal::Form::Bare, QLatin1Char('-') + tokens[i + 1].text, i, i + 1};
        return std::nullopt;
    case Token::Type::Word:
        if (isWord(t, "NULL"))
            return Literal{Literal::Form::Null, QString(), i, i};
        if (isWord(t, "CONVERT")) {
            // CONVERT(DATETIME,'yyyy.mm.dd hh:nn:ss',102)
            if (i + 6 < n && isSymbol(tokens[i + 1], QStringLiteral("(")) && isWord(tokens[i + 2], "DATETIME")
                && isSymbol(tokens[i + 3], QStringLiteral(",")) && tokens[i + 4].type == Token::Type::String
                && isSymbol(tokens[i + 5], QStringLiteral(",")) && tokens[i + 6].text == QLatin1String("102")
                && i + 7 < n && isSymbol(tokens[i + 7], QStringLiteral(")")))
                return Literal{Literal::Form::Convert, tokens[i + 4].text, i, i + 7};
            fail(QStringLiteral("Unsupported CONVERT expression"));
        }
        return std::nullopt;
    }
    return std::nullopt;
}

QString columnTypeName(ColumnType type)
{
    switch (type) {
    case ColumnType::Integer: return QStringLiteral("whole number");
    case ColumnType::Real: return QStringLiteral("decimal number");
    case ColumnType::DateTime: return QStringLiteral("date and time");
    case ColumnType::Boolean: return QStringLiteral("Boolean");
    case ColumnType::Text: return QStringLiteral("text");
    }
    return {};
}

bool matchDate(const QRegularExpression &pattern, const QString &text, const int order[6], QString &iso)
{
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    auto part = [&](int index) { return order[index] ? m.captured(order[index]).toInt() : 0; };
    TDateTime value = 0;
    if (!tryEncodeDateTime({part(0), part(1), part(2), part(3), part(4), part(5), 0}, value))
        return false;
    iso = toIsoText(value);
    return true;
}

} // namespace

SqlTranslator::SqlTranslator(DatabaseKind kind, const ColumnTypes &columns)
    : m_kind(kind), m_columns(columns)
{
}

namespace {

class Translation
{
public:
    Translation(DatabaseKind kind, const ColumnTypes &columns, const QString &sql)
        : m_kind(kind), m_columns(columns), m_sql(sql), m_tokens(tokenize(sql))
    {
    }

    TranslatedStatement run()
    {
        if (m_tokens.empty())
            fail(QStringLiteral("Empty statement"));
        const Token &first = m_tokens.front();
        if (isWord(first, "INSERT"))
            translateInsert();
        else
            translateConditions();
        m_result.sql = rebuild();
        return m_result;
    }

private:
    using Kind = TranslatedStatement::Kind;

    const Token &token(int i) const
    {
        if (i < 0 || i >= int(m_tokens.size()))
            fail(QStringLiteral("Incomplete statement: %1").arg(m_sql));
        return m_tokens[i];
    }

    bool has(int i) const { return i >= 0 && i < int(m_tokens.size()); }

    void expectWord(int i, const char *word) const
    {
        if (!isWord(token(i), word))
            fail(QStringLiteral("Expected %1 in: %2").arg(QLatin1String(word), m_sql));
    }

    void expectSymbol(int i, const QString &symbol) const
    {
        if (!isSymbol(token(i), symbol))
            fail(QStringLiteral("Expected '%1' in: %2").arg(symbol, m_sql));
    }

    // INSERT INTO T (c1,...,cn) VALUES (v1,...,vn): value i belongs to column i.
    void translateInsert()
    {
        m_result.kind = Kind::Insert;
        expectWord(1, "INTO");
        if (token(2).type != Token::Type::Word)
            fail(QStringLiteral("Expected a table name in: %1").arg(m_sql));
        m_result.table = token(2).text;
        int i = 3;
        expectSymbol(i++, QStringLiteral("("));
        for (;;) {
            if (token(i).type != Token::Type::Word)
                fail(QStringLiteral("Expected a column name in: %1").arg(m_sql));
            m_result.setColumns << token(i++).text;
            if (isSymbol(token(i), QStringLiteral(")")))
                break;
            expectSymbol(i++, QStringLiteral(","));
        }
        ++i;
        expectWord(i++, "VALUES");
        expectSymbol(i++, QStringLiteral("("));
        for (int column = 0;; ++column) {
            const std::optional<Literal> literal = literalAt(m_tokens, i);
            if (!literal)
                fail(QStringLiteral("Expected a value in: %1").arg(m_sql));
            if (column >= m_result.setColumns.size())
                fail(QStringLiteral("More values than columns in: %1").arg(m_sql));
            bind(*literal, m_result.setColumns.at(column));
            i = literal->last + 1;
            if (isSymbol(token(i), QStringLiteral(")"))) {
                if (column + 1 != m_result.setColumns.size())
                    fail(QStringLiteral("Fewer values than columns in: %1").arg(m_sql));
                break;
            }
            expectSymbol(i++, QStringLiteral(","));
        }
        ++i;
        if (has(i) && isSymbol(token(i), QStringLiteral(";")))
            ++i;
        if (has(i))
            fail(QStringLiteral("Unexpected text after the values in: %1").arg(m_sql));
    }

    // SELECT, UPDATE and DELETE: every literal stands beside a comparison (or
    // the "=" of an assignment) whose other side is a column.
    void translateConditions()
    {
        const Token &first = m_tokens.front();
        if (isWord(first, "SELECT")) {
            m_result.kind = Kind::Select;
        } else if (isWord(first, "UPDATE")) {
            m_result.kind = Kind::Update;
            m_result.table = token(1).text;
        } else if (isWord(first, "DELETE")) {
            m_result.kind = Kind::Delete;
            expectWord(1, "FROM");
            m_result.table = token(2).text;
        } else {
            fail(QStringLiteral("Unsupported statement: %1").arg(m_sql));
        }

        bool inSetClause = false;
        for (int i = 0; i < int(m_tokens.size()); ++i) {
            const Token &t = m_tokens[i];
            if (m_result.kind == Kind::Update) {
                if (isWord(t, "SET"))
                    inSetClause = true;
                else if (isWord(t, "WHERE"))
                    inSetClause = false;
                else if (inSetClause && t.type == Token::Type::Word && has(i + 1)
                         && isSymbol(m_tokens[i + 1], QStringLiteral("=")))
                    m_result.setColumns << t.text;
            }
            const std::optional<Literal> literal = literalAt(m_tokens, i);
            if (!literal || literal->form == Literal::Form::Null)
                continue;
            bind(*literal, pairedColumn(*literal));
            i = literal->last;
        }
    }

    QString pairedColumn(const Literal &literal) const
    {
        // column op literal, the column possibly qualified by its table
        if (has(literal.first - 2) && isComparison(m_tokens[literal.first - 1])
            && m_tokens[literal.first - 2].type == Token::Type::Word)
            return m_tokens[literal.first - 2].text;
        // literal op column
        if (has(literal.last + 2) && isComparison(m_tokens[literal.last + 1])
            && m_tokens[literal.last + 2].type == Token::Type::Word) {
            if (has(literal.last + 4) && isSymbol(m_tokens[literal.last + 3], QStringLiteral("."))
                && m_tokens[literal.last + 4].type == Token::Type::Word)
                return m_tokens[literal.last + 4].text;
            return m_tokens[literal.last + 2].text;
        }
        fail(QStringLiteral("The value %1 is not compared with a column in: %2").arg(literal.text, m_sql));
    }

    void bind(const Literal &literal, const QString &column)
    {
        const auto type = m_columns.constFind(column.toUpper());
        if (type == m_columns.cend())
            fail(QStringLiteral("Unknown column %1 in: %2").arg(column, m_sql));
        m_replacements.push_back({m_tokens[literal.first].begin, m_tokens[literal.last].end});
        m_result.parameters << convert(literal, *type, column);
    }

    [[noreturn]] void misfit(const Literal &literal, ColumnType type, const QString &column) const
    {
        fail(QStringLiteral("The value '%1' is not a %2 for column %3 in: %4")
                 .arg(literal.text, columnTypeName(type), column, m_sql));
    }

    QVariant convert(const Literal &literal, ColumnType type, const QString &column) const
    {
        using Form = Literal::Form;
        const bool access = m_kind == DatabaseKind::Access;
        const QString &text = literal.text;
        if (literal.form == Form::Null)
            return QVariant();
        if ((literal.form == Form::HashDate || literal.form == Form::Convert) && type != ColumnType::DateTime)
            misfit(literal, type, column);

        switch (type) {
        case ColumnType::Text:
            if (literal.form != Form::Quoted)
                misfit(literal, type, column);
            return text;
        case ColumnType::Integer: {
            static const QRegularExpression integer(QStringLiteral(R"(^-?\d+$)"));
            bool ok = false;
            const qlonglong value = integer.match(text).hasMatch() ? text.toLongLong(&ok) : 0;
            if (!ok)
                misfit(literal, type, column);
            return value;
        }
        case ColumnType::Real: {
            static const QRegularExpression accessReal(QStringLiteral(R"(^-?\d+(,\d+)?(E-?\d+)?$)"));
            static const QRegularExpression msSqlReal(QStringLiteral(R"(^-?\d+(\.\d+)?(E-?\d+)?$)"));
            const bool fits = literal.form == Form::Bare ? !text.contains(QLatin1Char('.')) || !access
                                                         : (access ? accessReal : msSqlReal).match(text).hasMatch();
            bool ok = false;
            const double value = fits ? QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok) : 0;
            if (!ok || !std::isfinite(value))
                misfit(literal, type, column);
            return value;
        }
        case ColumnType::Boolean: {
            const QString truth = access ? QStringLiteral("-1") : QStringLiteral("1");
            if (text == truth)
                return 1;
            if (text == QLatin1String("0"))
                return 0;
            misfit(literal, type, column);
        }
        case ColumnType::DateTime: {
            QString iso;
            if (dateLiteralToIso(literal, access, iso))
                return iso;
            misfit(literal, type, column);
        }
        }
        misfit(literal, type, column);
    }

    static bool dateLiteralToIso(const Literal &literal, bool access, QString &iso)
    {
        using Form = Literal::Form;
        // Capture groups in the order year, month, day, hour, minute, second.
        static const QRegularExpression yearFirst(
            QStringLiteral(R"(^(\d{4})\.(\d{2})\.(\d{2})(?: (\d{2}):(\d{2}):(\d{2}))?$)"));
        static const int yearFirstOrder[6] = {1, 2, 3, 4, 5, 6};
        static const QRegularExpression dayFirst(
            QStringLiteral(R"(^(\d{2})\.(\d{2})\.(\d{4})(?: (\d{2}):(\d{2}):(\d{2}))?$)"));
        static const int dayFirstOrder[6] = {3, 2, 1, 4, 5, 6};
        static const QRegularExpression monthFirst(
            QStringLiteral(R"(^(\d{2})/(\d{2})/(\d{4})(?: (\d{2}):(\d{2}):(\d{2}))?$)"));
        static const int monthFirstOrder[6] = {3, 1, 2, 4, 5, 6};

        switch (literal.form) {
        case Form::Quoted:
            return access ? matchDate(yearFirst, literal.text, yearFirstOrder, iso)
                          : matchDate(dayFirst, literal.text, dayFirstOrder, iso);
        case Form::HashDate:
            return access && matchDate(monthFirst, literal.text, monthFirstOrder, iso);
        case Form::Convert:
            return !access && matchDate(yearFirst, literal.text, yearFirstOrder, iso);
        default:
            return false;
        }
    }

    QString rebuild() const
    {
        QString out;
        out.reserve(m_sql.size());
        qsizetype pos = 0;
        for (const auto &[begin, end] : m_replacements) {
            out += QStringView(m_sql).mid(pos, begin - pos);
            out += QLatin1Char('?');
            pos = end;
        }
        out += QStringView(m_sql).mid(pos);
        return out;
    }

    DatabaseKind m_kind;
    const ColumnTypes &m_columns;
    const QString &m_sql;
    std::vector<Token> m_tokens;
    std::vector<std::pair<qsizetype, qsizetype>> m_replacements;
    TranslatedStatement m_result;
};

} // namespace

TranslatedStatement SqlTranslator::translate(const QString &sql) const
{
    return Translation(m_kind, m_columns, sql).run();
}
