/*
 * Turns a statement with its values written into it into one with "?" marks and a list of typed
 * parameters. translate() cuts the text into tokens, collects the literals and forms the
 * statement's shape, which is the key to a cache of plans. For a new shape a plan is made that
 * pairs literals with columns; apply() then converts the statement's own values by that plan, new
 * or cached. Plans hold column types, so setColumns() empties the cache. Whatever the translator
 * can't read or convert ends in an EngineError.
 */
#include "platform/SqlTranslator.h"

#include "base/DateTime.h"
#include "base/Errors.h"
#include "base/StorableText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

// Any kind but MSSQLServer gives "access".
QString databaseKindName(DatabaseKind kind)
{
    return kind == DatabaseKind::MSSQLServer ? QStringLiteral("mssqlserver") : QStringLiteral("access");
}

// The first fragment found decides, wherever it stands in the name: DATETIME is a date, SMALLINT
// an integer, NUMERIC(10,2) a real. A name with none of the fragments, such as VARCHAR(50), or an
// empty one, counts as text.
ColumnType columnTypeOf(const QString &declaredType)
{
    const QString type = declaredType.toUpper();
    if (type.contains(QLatin1String("BOOL")))
        return ColumnType::Boolean;
    if (type.contains(QLatin1String("DATE")) || type.contains(QLatin1String("TIME")))
        return ColumnType::DateTime;
    if (type.contains(QLatin1String("INT")))
        return ColumnType::Integer;
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA"))
        || type.contains(QLatin1String("DOUB")) || type.contains(QLatin1String("NUM")))
        return ColumnType::Real;
    return ColumnType::Text;
}

namespace {

// Tokens and literals look into the statement text instead of copying it:
// every statement the program runs passes through here.
struct Token
{
    enum class Type { Word, Number, String, HashDate, Symbol };
    Type type;
    // A half-open range in the statement that includes the delimiters, which text leaves out: for
    // 'ab' at offset 10, begin is 10, end is 14 and text is the two letters. Shapes and the
    // rebuilt statement are cut at these offsets.
    qsizetype begin;
    qsizetype end;
    QStringView text; // a string literal's or #date#'s contents, still escaped
    bool escaped = false; // a string literal with doubled quotes in it

    // The contents of a string literal with every doubled quote made single;
    // the text of any other token.
    QString value() const
    {
        // Most literals hold no doubled quote and skip the search and replacement.
        if (!escaped)
            return text.toString();
        QString unescaped = text.toString();
        unescaped.replace(QLatin1String("''"), QLatin1String("'"));
        return unescaped;
    }
};

// Every error raised here goes through this function; it never returns, so callers may go on as if
// their check had held.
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

bool isAsciiDigit(QChar c)
{
    // QChar::isDigit() also accepts the digits of other scripts; the date arithmetic, which
    // subtracts u'0', needs these ten alone.
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// "--" and "/*" open a comment in SQL.
bool startsComment(QChar a, QChar b)
{
    return (a == QLatin1Char('-') && b == QLatin1Char('-')) || (a == QLatin1Char('/') && b == QLatin1Char('*'));
}

bool isTwoCharSymbol(QChar a, QChar b)
{
    // The pairs are <=, >=, != and <>. Other neighbours, "==" for one, stay two symbols.
    return (b == QLatin1Char('=') && (a == QLatin1Char('<') || a == QLatin1Char('>') || a == QLatin1Char('!')))
        || (a == QLatin1Char('<') && b == QLatin1Char('>'));
}

// Splits the whole statement, dropping white space only; a character that starts no token is an
// error. The order of the tests matters: comments and two-character symbols come before the single
// ones, or "--" would pass as two minus signs and "<=" as two symbols.
std::vector<Token> tokenize(const QString &sql)
{
    std::vector<Token> tokens;
    tokens.reserve(sql.size() / 4 + 4);
    // The tokens are views into the buffer of sql, which has to outlive them unchanged.
    const QStringView all(sql);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto push = [&](Token::Type type, qsizetype begin, qsizetype end, QStringView text, bool escaped = false) {
        tokens.push_back({type, begin, end, text, escaped});
    };
    while (i < n) {
        const QChar c = sql.at(i);
        const qsizetype begin = i;
        if (c.isSpace()) {
            ++i;
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(sql.at(i)))
                ++i;
            push(Token::Type::Word, begin, i, all.sliced(begin, i - begin));
        } else if (c.isDigit()) {
            while (i < n && sql.at(i).isDigit())
                ++i;
            // A point belongs to the number only between digits: 1.5 is one token, while "1."
            // gives the number 1 and a symbol. Signs and exponents are not taken in, so 1E5 gives
            // the number 1 and the word E5.
            if (i + 1 < n && sql.at(i) == QLatin1Char('.') && sql.at(i + 1).isDigit()) {
                ++i;
                while (i < n && sql.at(i).isDigit())
                    ++i;
            }
            push(Token::Type::Number, begin, i, all.sliced(begin, i - begin));
        } else if (c == QLatin1Char('\'')) {
            bool escaped = false;
            ++i;
            for (;;) {
                if (i >= n)
                    fail(QStringLiteral("Unterminated text literal in: %1").arg(sql));
                if (sql.at(i) == QLatin1Char('\'')) {
                    // A doubled quote is content and does not end the literal. In 'a''b' the scan
                    // steps over both inner quotes, sets escaped and ends at the last quote;
                    // value() later gives a'b.
                    if (i + 1 < n && sql.at(i + 1) == QLatin1Char('\'')) {
                        escaped = true;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            // Cuts off the opening and the closing quote: i already stands behind the closing one,
            // hence the 2. For '' the length comes to 0.
            push(Token::Type::String, begin, i, all.sliced(begin + 1, i - begin - 2), escaped);
        } else if (c == QLatin1Char('#')) {
            // Everything up to the next # is taken as it stands; whether it is a date shows only
            // when it is converted.
            const qsizetype close = sql.indexOf(QLatin1Char('#'), i + 1);
            if (close < 0)
                fail(QStringLiteral("Unterminated date literal in: %1").arg(sql));
            i = close + 1;
            push(Token::Type::HashDate, begin, i, all.sliced(begin + 1, close - begin - 1));
        } else if (i + 1 < n && startsComment(c, sql.at(i + 1))) {
            // The engine would skip what follows, and with it literals bound here.
            fail(QStringLiteral("A statement may not hold a comment: %1").arg(sql));
        } else if (i + 1 < n && isTwoCharSymbol(c, sql.at(i + 1))) {
            i += 2;
            push(Token::Type::Symbol, begin, i, all.sliced(begin, 2));
        } else if (QLatin1String("=<>(),.*;+-/").contains(c)) {
            ++i;
            push(Token::Type::Symbol, begin, i, all.sliced(begin, 1));
        } else {
            fail(QStringLiteral("Unexpected character '%1' in: %2").arg(c).arg(sql));
        }
    }
    // A ";" may end the statement, but no second one may follow it.
    for (std::size_t t = 0; t + 1 < tokens.size(); ++t) {
        // The loop runs while t + 1 < size() because size() - 1 would wrap round for a statement
        // without tokens.
        if (tokens[t].type == Token::Type::Symbol && tokens[t].text == u";")
            fail(QStringLiteral("Only one statement can be run at a time: %1").arg(sql));
    }
    return tokens;
}

bool isSymbol(const Token &t, QStringView symbol)
{
    return t.type == Token::Type::Symbol && t.text == symbol;
}

bool isWord(const Token &t, const char *word)
{
    // Keywords match in any case. The type test keeps a text literal that happens to read SET or
    // WHERE from counting as a keyword.
    return t.type == Token::Type::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isComparison(const Token &t)
{
    if (t.type != Token::Type::Symbol)
        return false;
    if (t.text.size() == 2)
        return true; // every two-character symbol compares
    const QChar c = t.text.front();
    return c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>');
}

// A value written into the statement, spanning tokens first..last.
struct Literal
{
    enum class Form { Quoted, Bare, HashDate, Convert, Null };
    Form form;
    QStringView view;
    // Token indexes, both inclusive: a quoted text spans one token, -5 spans two and a CONVERT
    // call eight. A loop over the tokens goes on at last + 1.
    int first;
    int last;
    // Set when the text is not a piece of the statement as it stands.
    QString own;

    // The result points into the statement or into own, so it must not outlive this literal.
    QStringView text() const { return own.isNull() ? view : QStringView(own); }
    QString textString() const { return own.isNull() ? view.toString() : own; }
};

// A token that ends an operand: a minus after it is a subtraction, not a sign.
bool endsOperand(const Token &t)
{
    return t.type == Token::Type::Word || t.type == Token::Type::Number || t.type == Token::Type::String
        || t.type == Token::Type::HashDate || isSymbol(t, u")");
}

// The literal that begins at token i, or nothing when another kind of token stands there. i must
// be a valid index. The result depends on the tokens alone, so the constructor and the later
// passes find the same literals at the same places.
std::optional<Literal> literalAt(const std::vector<Token> &tokens, int i)
{
    const int n = int(tokens.size());
    const Token &t = tokens[i];
    switch (t.type) {
    case Token::Type::String:
        if (t.escaped)
            return Literal{Literal::Form::Quoted, {}, i, i, t.value()};
        return Literal{Literal::Form::Quoted, t.text, i, i, {}};
    case Token::Type::HashDate:
        return Literal{Literal::Form::HashDate, t.text, i, i, {}};
    case Token::Type::Number:
        return Literal{Literal::Form::Bare, t.text, i, i, {}};
    case Token::Type::Symbol:
        // In "A = -5" the token before the minus is a symbol that ends no operand, so minus and 5
        // become one literal with the text -5. In "A - 5" the word A comes first, the minus stays
        // a symbol and 5 is a literal by itself.
        if (t.text == u"-" && i + 1 < n && tokens[i + 1].type == Token::Type::Number
            && (i == 0 || !endsOperand(tokens[i - 1])))
            return Literal{Literal::Form::Bare, {}, i, i + 1, QLatin1Char('-') + tokens[i + 1].text.toString()};
        return std::nullopt;
    case Token::Type::Word:
        // Found wherever the word stands, in IS NULL as well as in a list of values; the callers
        // decide whether it is bound.
        if (isWord(t, "NULL"))
            return Literal{Literal::Form::Null, {}, i, i, {}};
        // The word is taken for the function wherever it appears: unless the eight tokens match
        // the pattern below, with style 102, the statement is refused.
        if (isWord(t, "CONVERT")) {
            // CONVERT(DATETIME,'yyyy.mm.dd hh:nn:ss',102)
            if (i + 6 < n && isSymbol(tokens[i + 1], u"(") && isWord(tokens[i + 2], "DATETIME")
                && isSymbol(tokens[i + 3], u",") && tokens[i + 4].type == Token::Type::String
                && isSymbol(tokens[i + 5], u",") && tokens[i + 6].text == u"102" && i + 7 < n
                && isSymbol(tokens[i + 7], u")"))
                return Literal{Literal::Form::Convert, {}, i, i + 7, tokens[i + 4].value()};
            fail(QStringLiteral("Unsupported CONVERT expression"));
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// [digits]: one ASCII digit or more from `at`; false when there is none.
bool skipDigits(QStringView text, qsizetype &at)
{
    const qsizetype start = at;
    while (at < text.size() && isAsciiDigit(text[at]))
        ++at;
    return at > start;
}

// -?\d+ at `at`.
bool skipWhole(QStringView text, qsizetype &at)
{
    // The position moves past the minus even when no digit follows, so after false a caller must
    // give up and not try another form from there.
    if (at < text.size() && text[at] == QLatin1Char('-'))
        ++at;
    return skipDigits(text, at);
}

// Nothing follows `at` but, as a pattern's "$" allows, one final line feed.
bool atEnd(QStringView text, qsizetype at)
{
    return at == text.size() || (at + 1 == text.size() && text[at] == QLatin1Char('\n'));
}

// The whole text is -?\d+
bool isWholeNumber(QStringView text)
{
    qsizetype at = 0;
    return skipWhole(text, at) && atEnd(text, at);
}

// The whole text is -?\d+(<decimal>\d+)?(E-?\d+)?
bool isDecimalNumber(QStringView text, QChar decimal)
{
    qsizetype at = 0;
    if (!skipWhole(text, at))
        return false;
    // The decimal mark needs digits on both sides: with a comma as the mark "2,5" passes, while
    // "2,", ",5" and "2.5" fail.
    if (at < text.size() && text[at] == decimal) {
        ++at;
        if (!skipDigits(text, at))
            return false;
    }
    // The exponent takes a capital E and at most a minus sign: 1E-3 passes, 1e3 and 1E+3 do not.
    if (at < text.size() && text[at] == QLatin1Char('E')) {
        ++at;
        if (!skipWhole(text, at))
            return false;
    }
    return atEnd(text, at);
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

// The value of a number that passed its column's form, the decimal comma
// read as a point. The C library reads plain decimal texts with the same
// correct rounding as QString::toDouble and without building a string; Qt
// reads the rest (and decides ranges and signed zeros).
double toDouble(QStringView text, bool *ok)
{
    char buffer[64];
    const qsizetype n = text.size();
    // Texts of up to 63 characters fit the buffer. Another character than those listed ends the
    // loop and sends the text to Qt, as does the final line feed that atEnd() lets through.
    bool plain = n < qsizetype(sizeof buffer);
    for (qsizetype i = 0; plain && i < n; ++i) {
        const char16_t c = text[i].unicode();
        plain = (c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || c == u',' || c == u'E';
        buffer[i] = c == u',' ? '.' : char(c);
    }
    if (plain) {
        double value = 0;
        const auto [end, error] = std::from_chars(buffer, buffer + n, value);
        // The fast result counts only when the whole text was read and it is not a zero with a
        // minus sign. front() is reached only after a successful read, so the text is not empty
        // there.
        if (error == std::errc() && end == buffer + n && (value != 0 || text.front() != QLatin1Char('-'))) {
            *ok = true;
            return value;
        }
    }
    if (text.contains(QLatin1Char(',')))
        return text.toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(ok);
    return text.toDouble(ok);
}

// A date literal laid out as `layout` ("yyyy.mm.dd", "dd.mm.yyyy" or
// "mm/dd/yyyy": y, m and d stand for digits), with or without " hh:nn:ss",
// written as the database stores it. False when the text has another form or
// is no date.
bool dateToIso(QStringView text, const char *layout, QString &iso)
{
    // The layout drives the reading: with "dd.mm.yyyy" the text "05.11.2023 08:30:00" gives day 5,
    // a point, month 11, a point, year 2023, then the time, and iso becomes "2023-11-05 08:30:00".
    // On false iso is left as it was.
    DateTimeParts p;
    p.year = p.month = p.day = 0;
    qsizetype at = 0;
    // Reads exactly count digits, so "5.11.2023" fails for "dd.mm.yyyy" at the point where the
    // second digit of the day is due.
    auto digits = [&](int count, int &target) {
        target = 0;
        for (int i = 0; i < count; ++i, ++at) {
            if (at >= text.size() || !isAsciiDigit(text[at]))
                return false;
            target = target * 10 + (text[at].unicode() - u'0');
        }
        return true;
    };
    // Steps on even when the character differs, which does no harm as each caller gives up on
    // false.
    auto symbol = [&](char c) { return at < text.size() && text[at++] == QLatin1Char(c); };
    for (const char *l = layout; *l;) {
        const char c = *l;
        int count = 0;
        while (l[count] == c)
            ++count;
        const bool ok = c == 'y' ? digits(count, p.year)
            : c == 'm'           ? digits(count, p.month)
            : c == 'd'           ? digits(count, p.day)
                                 : symbol(c);
        if (!ok)
            return false;
        // A run of one letter was read as a single number and is skipped whole; any other layout
        // character stands for itself and is skipped alone.
        l += c == 'y' || c == 'm' || c == 'd' ? count : 1;
    }
    // A blank after the date commits to a full time: "2023.11.05 " and "2023.11.05 08:30" both
    // fail. Without a blank the time fields keep the values that DateTimeParts starts with.
    if (at < text.size() && text[at] == QLatin1Char(' ')) {
        ++at;
        if (!digits(2, p.hour) || !symbol(':') || !digits(2, p.minute) || !symbol(':') || !digits(2, p.second))
            return false;
    }
    TDateTime value = 0;
    // The digits alone prove no date. Encoding is tried for its verdict only; value is not used
    // afterwards.
    if (!atEnd(text, at) || !tryEncodeDateTime(p, value))
        return false;
    iso = QStringLiteral("0000-00-00 00:00:00");
    const int fields[][3] = {{0, 4, p.year}, {5, 2, p.month}, {8, 2, p.day},
                             {11, 2, p.hour}, {14, 2, p.minute}, {17, 2, p.second}};
    // Each field is filled from its last digit backwards, which gives the leading zeros: month 7
    // puts 7 at index 6 and then 0 at index 5.
    for (const auto &[position, width, number] : fields)
        for (int i = width - 1, rest = number; i >= 0; --i, rest /= 10)
            iso[position + i] = QChar(u'0' + rest % 10);
    return true;
}

} // namespace

// What statements of one shape translate into: the statement the engine runs
// and, for each of its parameters, the literal that gives the value (its
// place among the statement's literals) and the column whose type it takes.
struct SqlTranslator::Plan
{
    struct Parameter
    {
        // Counts every literal of the statement, the unbound ones too. In "UPDATE T SET A = NULL,
        // B = 5" the only parameter has literal 1, since NULL holds place 0.
        qsizetype literal;
        QString column;
        ColumnType type;
    };
    TranslatedStatement statement; // without its parameters
    // In the order of the "?" marks in the statement's text.
    std::vector<Parameter> parameters;
};

namespace {

using Plan = SqlTranslator::Plan;

// One statement on its way through the translator: its tokens and literals,
// its shape, the plan for that shape and, by the plan, its parameters.
class Translation
{
public:
    // Throws when the text can't be split or holds an unsupported CONVERT, so even a shape is only
    // formed from a readable statement.
    Translation(DatabaseKind kind, const ColumnTypes &columns, const QString &sql)
        : m_kind(kind), m_columns(columns), m_sql(sql), m_tokens(tokenize(sql))
    {
        for (int i = 0; i < int(m_tokens.size()); ++i) {
            std::optional<Literal> literal = literalAt(m_tokens, i);
            if (!literal)
                continue;
            // Goes on behind the literal; otherwise the 5 of -5 or the text inside a CONVERT would
            // be listed a second time.
            i = literal->last;
            m_literals.push_back(std::move(*literal));
        }
    }

    // The statement with each literal replaced by a mark of its form: the
    // statements of one shape differ only in their values and share a plan.
    QString shape() const
    {
        // "WHERE A = 5" and "WHERE A = 7" give the same key, "WHERE A = '5'" another one, because
        // its literal has another form. Spaces and letter case are kept, so statements that differ
        // in these get plans of their own.
        QString key;
        key.reserve(m_sql.size());
        qsizetype pos = 0;
        for (const Literal &literal : m_literals) {
            // NULL has to show in the key: "SET A = NULL" binds nothing, while "SET A = 5" has a
            // parameter, so the two can't share a plan.
            if (literal.form == Literal::Form::Null)
                continue; // stands as it is written
            const qsizetype begin = m_tokens[literal.first].begin;
            key += QStringView(m_sql).mid(pos, begin - pos);
            key += formMark(literal);
            pos = m_tokens[literal.last].end;
        }
        key += QStringView(m_sql).mid(pos);
        return key;
    }

    // Pairs every literal with its column; fails when one pairs with none.
    Plan plan()
    {
        // Runs at most once per object, as its result is moved out of m_plan. The literals stay
        // untouched, because apply() still needs them.
        if (m_tokens.empty())
            fail(QStringLiteral("Empty statement"));
        const Token &first = m_tokens.front();
        if (isWord(first, "INSERT"))
            translateInsert();
        else
            translateConditions();
        // Comes after the pairing, which collects the places to replace.
        m_plan.statement.sql = rebuild();
        return std::move(m_plan);
    }

    // The statement with its own values, converted as the plan says.
    TranslatedStatement apply(const Plan &plan) const
    {
        // Takes the plan as an argument since it may stem from an earlier statement of the same
        // shape; only the literals are this statement's own. Values are checked here and not in
        // plan(), so a value that doesn't fit fails with a cached plan as well.
        TranslatedStatement result = plan.statement;
        result.parameters.reserve(qsizetype(plan.parameters.size()));
        for (const Plan::Parameter &parameter : plan.parameters)
            result.parameters << convert(m_literals[size_t(parameter.literal)], parameter.type, parameter.column);
        return result;
    }

private:
    // A \x01 outside a literal already failed in tokenize(), and one inside quotes or between #
    // signs is replaced together with its literal, so no statement can imitate a mark.
    static QStringView formMark(const Literal &literal)
    {
        // Marks that no token of a statement can be.
        switch (literal.form) {
        case Literal::Form::Quoted: return u"\x01q";
        case Literal::Form::Bare: return u"\x01b";
        case Literal::Form::HashDate: return u"\x01h";
        case Literal::Form::Convert: return u"\x01c";
        case Literal::Form::Null: break;
        }
        return {};
    }

    using Kind = TranslatedStatement::Kind;

    // Looks ahead without a bounds check at the call: a statement that breaks off fails with a
    // message instead of reading past the end.
    const Token &token(int i) const
    {
        return m_tokens[present(i)];
    }

    // i itself, when the statement goes on that far.
    int present(int i) const
    {
        if (!has(i))
            fail(QStringLiteral("Incomplete statement: %1").arg(m_sql));
        return i;
    }

    // Negative indexes occur: pairedColumn() asks for two tokens before a literal, which may be
    // the first.
    bool has(int i) const { return i >= 0 && i < int(m_tokens.size()); }

    void expectWord(int i, const char *word) const
    {
        if (!isWord(token(i), word))
            fail(QStringLiteral("Expected %1 in: %2").arg(QLatin1String(word), m_sql));
    }

    void expectSymbol(int i, QStringView symbol) const
    {
        if (!isSymbol(token(i), symbol))
            fail(QStringLiteral("Expected '%1' in: %2").arg(symbol, m_sql));
    }

    // INSERT INTO T (c1,...,cn) VALUES (v1,...,vn): value i belongs to column i.
    void translateInsert()
    {
        // For "INSERT INTO T (A,B) VALUES (1,'x')" the first loop collects A and B, the second
        // binds 1 to A and 'x' to B, and the statement ends as "INSERT INTO T (A,B) VALUES (?,?)".
        m_plan.statement.kind = Kind::Insert;
        expectWord(1, "INTO");
        if (token(2).type != Token::Type::Word)
            fail(QStringLiteral("Expected a table name in: %1").arg(m_sql));
        m_plan.statement.table = token(2).text.toString();
        int i = 3;
        expectSymbol(i++, u"(");
        for (;;) {
            if (token(i).type != Token::Type::Word)
                fail(QStringLiteral("Expected a column name in: %1").arg(m_sql));
            m_plan.statement.setColumns << token(i++).text.toString();
            if (isSymbol(token(i), u")"))
                break;
            expectSymbol(i++, u",");
        }
        ++i;
        expectWord(i++, "VALUES");
        expectSymbol(i++, u"(");
        for (int column = 0;; ++column) {
            // Each value must be a literal; a column name, a function other than the known CONVERT
            // or a nested SELECT is refused.
            const std::optional<Literal> literal = literalAt(m_tokens, present(i));
            if (!literal)
                fail(QStringLiteral("Expected a value in: %1").arg(m_sql));
            // Has to come before the binding, which reads the column at this index.
            if (column >= m_plan.statement.setColumns.size())
                fail(QStringLiteral("More values than columns in: %1").arg(m_sql));
            // NULL is bound here like any other value and becomes a null parameter, whereas
            // translateConditions() leaves it in the text.
            bind(*literal, m_plan.statement.setColumns.at(column));
            i = literal->last + 1;
            if (isSymbol(token(i), u")")) {
                if (column + 1 != m_plan.statement.setColumns.size())
                    fail(QStringLiteral("Fewer values than columns in: %1").arg(m_sql));
                break;
            }
            expectSymbol(i++, u",");
        }
        ++i;
        if (has(i) && isSymbol(token(i), u";"))
            ++i;
        // Also refuses a second row of values, as in "VALUES (1),(2)".
        if (has(i))
            fail(QStringLiteral("Unexpected text after the values in: %1").arg(m_sql));
    }

    // SELECT, UPDATE and DELETE: every literal stands beside a comparison (or
    // the "=" of an assignment) whose other side is a column.
    void translateConditions()
    {
        const Token &first = m_tokens.front();
        if (isWord(first, "SELECT")) {
            m_plan.statement.kind = Kind::Select;
        } else if (isWord(first, "UPDATE")) {
            m_plan.statement.kind = Kind::Update;
            m_plan.statement.table = token(1).text.toString();
        } else if (isWord(first, "DELETE")) {
            m_plan.statement.kind = Kind::Delete;
            expectWord(1, "FROM");
            m_plan.statement.table = token(2).text.toString();
        } else {
            fail(QStringLiteral("Unsupported statement: %1").arg(m_sql));
        }

        // True between SET and WHERE. In "UPDATE T SET A = 1, B = 2 WHERE C = 3" it lets A and B
        // into setColumns and keeps C out, though an equals sign follows all three.
        bool inSetClause = false;
        for (int i = 0; i < int(m_tokens.size()); ++i) {
            const Token &t = m_tokens[i];
            if (m_plan.statement.kind == Kind::Update) {
                if (isWord(t, "SET"))
                    inSetClause = true;
                else if (isWord(t, "WHERE"))
                    inSetClause = false;
                else if (inSetClause && t.type == Token::Type::Word && has(i + 1)
                         && isSymbol(m_tokens[i + 1], u"="))
                    m_plan.statement.setColumns << t.text.toString();
            }
            // NULL stays in the text, since IS NULL has no comparison beside it to find a column
            // by and takes no parameter.
            const std::optional<Literal> literal = literalAt(m_tokens, i);
            if (!literal || literal->form == Literal::Form::Null)
                continue;
            // The tokens are walked from left to right, so replacements and parameters come in the
            // order of the text, on which rebuild() relies.
            bind(*literal, pairedColumn(*literal));
            i = literal->last;
        }
    }

    // Tries the left side first: in "T.A = 5" the tokens before 5 are "=" and A, so the table name
    // is never looked at. A value after LIKE or inside an IN list has no comparison next to it and
    // fails.
    QString pairedColumn(const Literal &literal) const
    {
        // column op literal, the column possibly qualified by its table
        if (has(literal.first - 2) && isComparison(m_tokens[literal.first - 1])
            && m_tokens[literal.first - 2].type == Token::Type::Word)
            return m_tokens[literal.first - 2].text.toString();
        // literal op column
        if (has(literal.last + 2) && isComparison(m_tokens[literal.last + 1])
            && m_tokens[literal.last + 2].type == Token::Type::Word) {
            // On the right the qualifier comes first: in "5 = T.A" the word behind the comparison
            // is T, and the column is the one after the point.
            if (has(literal.last + 4) && isSymbol(m_tokens[literal.last + 3], u".")
                && m_tokens[literal.last + 4].type == Token::Type::Word)
                return m_tokens[literal.last + 4].text.toString();
            return m_tokens[literal.last + 2].text.toString();
        }
        fail(QStringLiteral("The value %1 is not compared with a column in: %2").arg(literal.text(), m_sql));
    }

    // The lookup is made in capitals, so the keys of m_columns must be in capitals too. The plan
    // keeps the name as the statement wrote it, for messages.
    void bind(const Literal &literal, const QString &column)
    {
        // The program writes its column names in capitals.
        const auto type = m_columns.constFind(column.isUpper() ? column : column.toUpper());
        // Without a type the value can't be checked or converted, so an unknown column stops the
        // statement.
        if (type == m_columns.cend())
            fail(QStringLiteral("Unknown column %1 in: %2").arg(column, m_sql));
        m_replacements.push_back({m_tokens[literal.first].begin, m_tokens[literal.last].end});
        // m_literals is sorted by first and holds this very literal, so the search lands on it:
        // with literals at tokens 5 and 9, first 9 gives place 1.
        const auto place = std::lower_bound(m_literals.cbegin(), m_literals.cend(), literal.first,
                                            [](const Literal &l, int first) { return l.first < first; });
        m_plan.parameters.push_back({place - m_literals.cbegin(), column, *type});
    }

    [[noreturn]] void misfit(const Literal &literal, ColumnType type, const QString &column) const
    {
        fail(QStringLiteral("The value '%1' is not a %2 for column %3 in: %4")
                 .arg(literal.text(), columnTypeName(type), column, m_sql));
    }

    QVariant convert(const Literal &literal, ColumnType type, const QString &column) const
    {
        using Form = Literal::Form;
        const bool access = m_kind == DatabaseKind::Access;
        const QStringView text = literal.text();
        // Comes before all checks of type, because NULL fits every column.
        if (literal.form == Form::Null)
            return QVariant();
        // Refused here for all other types at once, so the branches below needn't tell a date's
        // text from a plain one.
        if ((literal.form == Form::HashDate || literal.form == Form::Convert) && type != ColumnType::DateTime)
            misfit(literal, type, column);

        switch (type) {
        case ColumnType::Text:
            if (literal.form != Form::Quoted)
                misfit(literal, type, column);
            return storableText(literal.textString());
        case ColumnType::Integer: {
            bool ok = false;
            // The form is not looked at, so 5 and '5' both pass. '5.0' fails the pattern, and a
            // number beyond 64 bits leaves ok false.
            const qlonglong value = isWholeNumber(text) ? text.toLongLong(&ok) : 0;
            if (!ok)
                misfit(literal, type, column);
            return value;
        }
        case ColumnType::Real: {
            // With Access the decimal mark is a comma and the number has to be quoted: '1,5'
            // passes, 1.5 and '1.5' do not. Otherwise 1.5 and '1.5' pass and '1,5' fails. A bare
            // whole number passes for both kinds.
            const bool fits = literal.form == Form::Bare
                ? !text.contains(QLatin1Char('.')) || !access
                : isDecimalNumber(text, access ? QLatin1Char(',') : QLatin1Char('.'));
            bool ok = false;
            const double value = fits ? toDouble(text, &ok) : 0;
            if (!ok || !std::isfinite(value))
                misfit(literal, type, column);
            return value;
        }
        case ColumnType::Boolean: {
            // True is written -1 for Access and 1 otherwise, and either becomes 1; the other
            // kind's spelling is refused.
            const QStringView truth = access ? QStringView(u"-1") : QStringView(u"1");
            if (text == truth)
                return 1;
            if (text == u"0")
                return 0;
            misfit(literal, type, column);
        }
        case ColumnType::DateTime: {
            QString iso;
            // The parameter is a text such as "2023-11-05 08:30:00", the same for both kinds of
            // database.
            if (dateLiteralToIso(literal, access, iso))
                return iso;
            misfit(literal, type, column);
        }
        }
        misfit(literal, type, column);
    }

    // The form and the kind together fix the order of the fields: #03/04/2024# is 4 March, and
    // only for Access, while '03.04.2024' is 3 April, and only for the other kind. CONVERT is
    // refused for Access. A bare number is never a date.
    static bool dateLiteralToIso(const Literal &literal, bool access, QString &iso)
    {
        using Form = Literal::Form;
        switch (literal.form) {
        case Form::Quoted:
            return dateToIso(literal.text(), access ? "yyyy.mm.dd" : "dd.mm.yyyy", iso);
        case Form::HashDate:
            return access && dateToIso(literal.text(), "mm/dd/yyyy", iso);
        case Form::Convert:
            return !access && dateToIso(literal.text(), "yyyy.mm.dd", iso);
        default:
            return false;
        }
    }

    QString rebuild() const
    {
        // Copies the text between the replaced ranges and puts one "?" for each range, quotes and
        // signs included: "A = -5 AND B = 'x'" becomes "A = ? AND B = ?". The ranges must be
        // ascending and apart.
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
    // This and the statement are held by reference, and the tokens point into the statement, so
    // both must outlive the object.
    const ColumnTypes &m_columns;
    const QString &m_sql;
    std::vector<Token> m_tokens;
    std::vector<Literal> m_literals; // in the order of the statement
    // Half-open character ranges, one for each parameter and in the same order, so the nth "?"
    // takes the nth parameter.
    std::vector<std::pair<qsizetype, qsizetype>> m_replacements;
    Plan m_plan;
};

} // namespace

SqlTranslator::SqlTranslator(DatabaseKind kind, ColumnTypes columns) : m_kind(kind), m_columns(std::move(columns))
{
}

SqlTranslator::~SqlTranslator() = default;

void SqlTranslator::setKind(DatabaseKind kind)
{
    // Setting the same kind again keeps the plans.
    if (kind != m_kind)
        m_plans.clear();
    m_kind = kind;
}

void SqlTranslator::setColumns(ColumnTypes columns)
{
    m_columns = std::move(columns);
    // The plans carry types read from the former columns and would go on converting by them.
    m_plans.clear();
}

TranslatedStatement SqlTranslator::translate(const QString &sql)
{
    Translation translation(m_kind, m_columns, sql);
    const QString shape = translation.shape();
    std::shared_ptr<const Plan> plan = m_plans.value(shape);
    if (!plan) {
        // A statement that can't be planned throws here, before anything is stored, and is
        // examined anew next time.
        plan = std::make_shared<const Plan>(translation.plan());
        // A full cache is emptied as a whole. The new plan is held by its own pointer and goes in
        // afterwards.
        if (m_plans.size() >= maxPlans)
            m_plans.clear();
        m_plans.insert(shape, plan);
    }
    // The plan is stored by now, so a value that fails to convert doesn't cost the next statement
    // of this shape its plan.
    return translation.apply(*plan);
}
