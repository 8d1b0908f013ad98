#pragma once

#include <QtGlobal>
#include <ostream>

#include "formula/compile_error.h"

// Formulas and what they give, written as the language writes values ("a" : "b", 1 : 2, [date],
// "ERROR: message"). The engine's tests run them against a note in memory and the C face's tests run
// them through NSFFormulaCompile and NSFCompute* against a stored note with the same items (Form,
// Subject, Names, Amounts, Due, Blank, _Parent: see TestNote). None depends on the note's identity.
namespace formula_test {

struct Case {
  const char* formula;
  const char* expected;
};

inline void PrintTo(const Case& c, std::ostream* os) {
  *os << c.formula;
}

inline constexpr Case kTextFunctionCases[] = {
    {R"(@Left("Lennard Wallace"; 3))", R"("Len")"},
    {R"(@Left("Lennard Wallace"; "nn"))", R"("Le")"},
    {R"(@Left("abc"; "x"))", R"("")"},
    {R"(@Left("Tom":"Dick"; 2))", R"("To" : "Di")"},
    {R"(@LeftBack("file.tar.gz"; "."))", R"("file.tar")"},
    {R"(@LeftBack("Lennard"; 2))", R"("Lenna")"},
    {R"(@Right("Lennard Wallace"; 3))", R"("ace")"},
    {R"(@Right("a.b.c"; "."))", R"("b.c")"},
    {R"(@RightBack("file.tar.gz"; "."))", R"("gz")"},
    {R"(@RightBack("Lennard"; 2))", R"("nnard")"},
    {R"(@Middle("North Carolina"; 4; 3))", R"("h C")"},
    {R"(@Middle("North Carolina"; 4; -3))", R"("ort")"},
    {R"(@Middle("North Carolina"; "th"; "ol"))", R"(" Car")"},
    {R"(@MiddleBack("North Carolina"; "Car"; 3))", R"("oli")"},
    {R"(@Length("Hello"))", "5"},
    {R"(@Length("a":"bcd":""))", "1 : 3 : 0"},
    {R"(@LowerCase("MiXeD"))", R"("mixed")"},
    {R"(@UpperCase("mixed":"list"))", R"("MIXED" : "LIST")"},
    {R"(@ProperCase("mary ann SMITH"))", R"("Mary Ann Smith")"},
    {R"(@Trim("  Just   a  test  "))", R"("Just a test")"},
    {R"(@Trim("a":"":"  ":" b "))", R"("a" : "b")"},
    {R"(@Elements(@Trim("":"")))", "0"},
    {R"(@Explode("Weekly Status Report"))", R"("Weekly" : "Status" : "Report")"},
    {R"(@Explode("Mary,,Sue"; ","))", R"("Mary" : "Sue")"},
    {R"(@Explode("Mary,,Sue"; ","; @True))", R"("Mary" : "" : "Sue")"},
    {R"(@Explode("a-b"; "-") : @Explode("c d"))", R"("a" : "b" : "c" : "d")"},
    {R"(@Implode("Minneapolis":"Detroit":"Chicago"))", R"("Minneapolis Detroit Chicago")"},
    {R"(@Implode("a":"b"; ", "))", R"("a, b")"},
    {R"(@Word("Larson, Collins, and Jensen"; ","; 2))", R"(" Collins")"},
    {R"(@Word("one two three"; " "; -1))", R"("three")"},
    {R"(@Word("one two"; " "; 5))", R"("")"},
    {"@Char(65) + @Char(130)", R"("Aé")"},
    {"@Text(1.50)", R"("1.5")"},
    {R"(@Text(1234.567; "F2"))", R"("1234.57")"},
    {R"(@Text(1234.5; ",F1"))", R"("1,234.5")"},
    {R"(@Text(0.25; "%F0"))", R"("25%")"},
    {R"x(@Text(-5; "C2,()"))x", R"x("($5.00)")x"},
    {"@Text(1:2)", R"("1" : "2")"},
    {"@Text([03/10/2024 14:05:00])", R"("03/10/2024 02:05:00 PM")"},
    {R"(@Text([03/10/2024 14:05:00]; "S0"))", R"("03/10/2024")"},
    {R"(@Text([03/10/2024 14:05:00]; "S1T1"))", R"("02:05 PM")"},
    {R"(@TextToNumber("12.5"))", "12.5"},
    {R"(@TextToNumber(" -3 ":"4e2"))", "-3 : 400"},
    {R"(@TextToNumber("12abc"))", "ERROR: The value cannot be converted to a Number"},
    {R"(@TextToTime("03/10/2024"))", "[03/10/2024]"},
    {R"(@IsTime(@TextToTime("no date")))", "0"},
};

inline constexpr Case kSearchFunctionCases[] = {
    {R"(@Begins("Hi There"; "Hi"))", "1"},
    {R"(@Begins("Hi There"; "hi"))", "0"},
    {R"(@Ends("report.doc":"x.txt"; ".txt"))", "1"},
    {R"(@Contains("Hi There"; "Th"))", "1"},
    {R"(@Contains("Tom":"Dick":"Harry"; "Harry":"Tom"))", "1"},
    {R"(@Contains("Tom"; "Tom":"Dick":"Harry"))", "1"},
    {R"(@Contains("abc"; ""))", "1"},
    {R"(@Like("A big test"; "A_test"))", "0"},
    {R"(@Like("A big test"; "A_____test"))", "1"},
    {R"(@Like("A big test"; "%test"))", "1"},
    {R"(@Like("A big test":"A big exam"; "%test"))", "1"},
    {R"(@Like("A big test"; "A BIG test"))", "0"},
    {R"(@Like("A 100% improvement"; "A %/% improv%"; "/"))", "1"},
    {R"(@Matches("abc"; "ABC"))", "1"},
    {R"(@Matches("AB"; "{ABC}{ABC}"))", "1"},
    {R"(@Matches("ab"; "{ABC}{ABC}"))", "0"},
    {R"(@Matches("AxC"; "A?C"))", "1"},
    {R"(@Matches(""; "+?"))", "1"},
    {R"(@Matches("hello Z"; "+?{A-Z}"))", "1"},
    {R"(@Matches("no capitals"; "+{!A-Z}"))", "1"},
    {R"(@Matches("No capitals"; "+{!A-Z}"))", "0"},
    {R"(@Matches("abc"; "!x*"))", "1"},
    {R"(@Matches("abc"; "x*|a*"))", "1"},
    {R"(@Matches("abc"; "a*&*c"))", "1"},
    {R"(@Matches("a*c"; "a\*c"))", "1"},
    {R"(@Keywords("Harvard, Yale and Tufts"; "Yale":"UCLA":"Harvard"))", R"("Harvard" : "Yale")"},
    {R"(@Keywords("harvard, Yale"; "Harvard"))", "{}"},
    {R"(@Keywords("Sally Hall, VP"; "Sally"; " ,"))", R"("Sally")"},
    {R"(@Keywords("Harvardian"; "Harvard"))", "{}"},
    {R"(@Keywords("Harvardian"; "Harvard"; ""))", R"("Harvard")"},
    {R"(@Replace("Spring":"Summer":"Fall"; "Summer"; "Winter"))", R"("Spring" : "Winter" : "Fall")"},
    {R"(@Replace("a":"b"; "a":"b"; "x"))", R"("x" : "")"},
    {R"(@ReplaceSubstring("Odd Ways"; "Odd"; "Even"))", R"("Even Ways")"},
    {R"(@ReplaceSubstring("abc"; "a":"b"; "b":"c"))", R"("bcc")"},
    {R"(@ReplaceSubstring("aXbXc"; "X"; ""))", R"("abc")"},
    {R"(@ReplaceSubstring("first":"second"; "i":"e"; "1"))", R"("f1rst" : "s1cond")"},
};

inline constexpr Case kListsFunctionCases[] = {
    {"@Elements(Names)", "3"},
    {"@Elements(Blank)", "0"},
    {"@Count(Names)", "3"},
    {"@Count(Blank)", "1"},
    {R"(@IsMember("computer"; "printer":"computer":"monitor"))", "1"},
    {R"(@IsMember("computer":"Notes"; "Notes":"printer":"monitor"))", "0"},
    {R"(@IsMember("Computer"; "computer"))", "0"},
    {R"(@IsNotMember("x"; "a":"b"))", "1"},
    {R"(@IsNotMember("a":"x"; "a":"b"))", "0"},
    {R"(@Member("Dick"; Names))", "2"},
    {R"(@Member("Sue"; Names))", "0"},
    {"@Member(20; Amounts)", "2"},
    {"@Subset(Names; 2)", R"("Tom" : "Dick")"},
    {"@Subset(Names; -2)", R"("Dick" : "Harry")"},
    {"@Subset(Names; 9)", R"("Tom" : "Dick" : "Harry")"},
    {"@Subset(Names; 0)", "ERROR: Invalid argument for @Function"},
    {R"(@Unique("a":"b":"a":"A"))", R"("a" : "b" : "A")"},
    {"@Unique(3:1:3)", "3 : 1"},
    {R"(@Elements(@Explode(@Unique; "-")))", "2"},
    {R"(@Sort("Banana":"apple":"Cherry"))", R"("Banana" : "Cherry" : "apple")"},
    {R"(@Sort("Banana":"apple":"Cherry"; [CaseInsensitive]))", R"("apple" : "Banana" : "Cherry")"},
    {"@Sort(3:1:2; [Descending])", "3 : 2 : 1"},
    {R"(@Sort("ccc":"a":"bb"; [CustomSort]; @Length($A) > @Length($B)))", R"("a" : "bb" : "ccc")"},
    {"@Transform(Amounts; \"x\"; x * 2)", "20 : 40 : 60"},
    {"@Transform(Amounts; \"x\"; @If(x > 15; x; @Nothing))", "20 : 30"},
    {R"(@Select(2; "a"; "b"; "c"))", R"("b")"},
    {R"(@Select(7; "a"; "b"))", R"("b")"},
};

inline constexpr Case kNumbersFunctionCases[] = {
    {"@Abs(-3:4)", "3 : 4"},
    {"@Integer(3.7:-3.7)", "3 : -3"},
    {"@Round(3.567)", "4"},
    {"@Round(3.567; 0.01)", "3.57"},
    {"@Round(1234; 100)", "1200"},
    {"@Round(-2.5)", "-3"},
    {"@Max(1:5:3)", "5"},
    {"@Max(1:5:3; 4)", "4 : 5 : 4"},
    {"@Min(1:5:3)", "1"},
    {"@Min(1:5; 3:2)", "1 : 2"},
    {"@Sum(1:2; 3; Amounts)", "66"},
    {R"(@Sum("1"))", "ERROR: Incorrect data type for operator or @Function: Number expected"},
    {R"(@IsNumber(1) : @IsText("") : @IsTime(Due) : @IsNumber(Subject))", "1 : 1 : 1 : 0"},
    {"@IsError(1/0) : @IsError(1)", "1 : 0"},
    {"@True + @Success + @All + @False", "3"},
};

inline constexpr Case kTimesFunctionCases[] = {
    {"@Date(2024; 2; 29)", "[02/29/2024]"},
    {"@Date(2023; 2; 29)", "ERROR: Invalid date or time"},
    {"@Date(Due)", "[01/15/2024]"},
    {"@Date(2024; 1; 2; 3; 4; 5)", "[01/02/2024]"},
    {"@Time(13; 5; 0)", "[01:05:00 PM]"},
    {"@Time(2024; 1; 2; 3; 4; 5)", "[01/02/2024 03:04:05 AM]"},
    {"@Time(Due)", "[10:30:00 AM]"},
    {"@Year(Due) : @Month(Due) : @Day(Due)", "2024 : 1 : 15"},
    {"@Hour(Due) : @Minute(Due) : @Second(Due)", "10 : 30 : 0"},
    {"@Weekday([03/10/2024])", "1"},
    {"@Hour([03/10/2024])", "-1"},
    {"@Adjust([01/31/2024]; 0; 1; 0; 0; 0; 0)", "[03/02/2024]"},
    {"@Adjust(Due; 1; 0; -15; 2; 0; 0)", "[12/31/2024 12:30:00 PM]"},
    {R"(@Year("2024"))", "ERROR: Incorrect data type for operator or @Function: Time/Date expected"},
};

inline constexpr Case kControlFunctionCases[] = {
    {R"(@If(1 = 2; "a"; 2 = 2; "b"; "c"))", R"("b")"},
    {R"(@If(0; "a"; "c"))", R"("c")"},
    {R"(@If("text"; 1; 2))", "ERROR: Incorrect data type for operator or @Function: Number expected"},
    {R"(@Do(a := 1; b := a + 1; b * 10))", "20"},
    {"n := 0; @For(i := 1; i <= 4; i := i + 1; n := n + i); n", "10"},
    {"n := 1; @While(n < 100; n := n * 3); n", "243"},
    {"@For(i := 1; i < 3; i := i + 1; @Return(i * 100)); 0", "100"},
    {"@IsAvailable(Subject) : @IsAvailable(Nope) : @IsUnavailable(Nope)", "1 : 0 : 1"},
    {R"(@IsAvailable("Form"))", "1"},
    {R"(@GetField("Form"))", R"("Memo")"},
    {R"(@GetField("Fo" + "rm"))", R"("Memo")"},
    {R"(@Elements(@Nothing))", "0"},
    {R"(@Text(@Error))", "ERROR: ERROR"},
};

inline constexpr Case kMathFunctionCases[] = {
    {"@Modulo(7; 3) : @Modulo(-7; 3) : @Modulo(7.5; 2)", "1 : -1 : 1.5"},
    {"@Modulo(10:11:12; 4)", "2 : 3 : 0"},
    {"@Modulo(1; 0)", "ERROR: Division by zero"},
    {"@Power(2; 10) : @Power(-2; 3) : @Power(4; 0.5)", "1024 : -8 : 2"},
    {"@Power(-8; 0.5)", "ERROR: Invalid argument for @Function"},
    {"@Power(10; 400)", "ERROR: The value is too large"},
    {"@Sqrt(16:2.25)", "4 : 1.5"},
    {"@Sqrt(-1)", "ERROR: Invalid argument for @Function"},
    {"@Log(1000) : @Ln(1) : @Exp(0)", "3 : 0 : 1"},
    {"@Ln(0)", "ERROR: Invalid argument for @Function"},
    {"@Sign(Amounts - 20)", "-1 : 0 : 1"},
    {"@Round(@Pi; 0.0001) : @Round(@Sin(@Pi / 2); 0.01) : @Cos(0) : @Tan(0)", "3.1416 : 1 : 1 : 0"},
    {"@Round(@ASin(1) * 2; 0.0001) : @ACos(1) : @ATan(0) : @Round(@ATan2(1; 1); 0.0001)",
     "3.1416 : 0 : 0 : 0.7854"},
    {"@ACos(2)", "ERROR: Invalid argument for @Function"},
    {"@FloatEq(0.1 + 0.2; 0.3) : @FloatEq(1; 1.1) : @FloatEq(1; 1.1; 0.5)", "1 : 0 : 1"},
    {"r := @Random; r >= 0 & r < 1", "1"},
    {R"(@ToNumber("42":" 1.5 ") : @ToNumber(7))", "42 : 1.5 : 7"},
    {R"(@ToNumber("4x"))", "ERROR: The value cannot be converted to a Number"},
    {R"(@ToTime("03/10/2024") : @ToTime([01/02/2024]))", "[03/10/2024] : [01/02/2024]"},
    {R"(@ToTime("never"))", "ERROR: The value cannot be converted to a Time/Date"},
    {"@Sqrt(\"4\")", "ERROR: Incorrect data type for operator or @Function: Number expected"},
};

inline constexpr Case kEncodingFunctionCases[] = {
    {R"(@Length("a" + @NewLine + "b"))", "3"},
    {R"(@IsNull("") : @IsNull("":"") : @IsNull(@Nothing) : @IsNull(" ") : @IsNull(0))", "1 : 1 : 1 : 0 : 0"},
    {R"(@Repeat("ab"; 3) : @Repeat("xyz"; 3; 5) : @Repeat("a"; 0))", R"("ababab" : "xyzxy" : "")"},
    {R"(@Repeat("a"; 2000000))", "ERROR: The value is too large"},
    {R"(@Repeat("a"; -1))", "ERROR: Invalid argument for @Function"},
    {R"(@Compare("alice":"bobby":"same"; "bobby":"alice":"same"))", "-1 : 1 : 0"},
    {R"(@Compare("Apple"; "apple") : @Compare("Apple"; "apple"; [CaseInsensitive]))", "1 : 0"},
    {R"(@Compare("résumé"; "resume"; [AccentInsensitive]) : @Compare("résumé"; "resume"))", "0 : 1"},
    {R"(@Compare("a":"b"; "b"))", "-1 : 0"},
    {R"(@Ascii("Crème brûlée") : @Ascii("Ωmega") : @Ascii("Ωmega"; [AllInRange]))",
     R"("Creme brulee" : "?mega" : "")"},
    {R"(@URLEncode("Domino"; "Employee/My Database.nsf"))", R"("Employee%2FMy%20Database.nsf")"},
    {R"(@URLEncode("UTF-8"; "ä&b") : @URLDecode("Domino"; "a%20b%C3%A4"))", R"("%C3%A4%26b" : "a bä")"},
    {R"(@URLEncode("EBCDIC"; "x"))", "ERROR: Invalid argument for @Function"},
    {R"(@Soundex("Robert":"Rupert":"Tymczak":"Ashcraft":"Pfister":"42"))",
     R"("R163" : "R163" : "T522" : "A261" : "P236" : "")"},
    {R"(@VerifyPassword("secret"; @Password("secret")) : @VerifyPassword("Secret"; @Password("secret")))",
     "1 : 0"},
    {R"(@VerifyPassword("secret"; @HashPassword("secret")) : (@HashPassword("a") = @HashPassword("a")))",
     "1 : 0"},
    {R"x(@Left(@Password("x"); 1) : @Right(@Password("x"); 1))x", R"x("(" : ")")x"},
    {R"(@Abstract([TrimWhite]; 20; "Re:"; "Subject" : "Names"))", R"("Re: Special offer fo")"},
    {R"(@AbstractSimple("Subject"))", R"("Special offer for you")"},
};

inline constexpr Case kLoopFunctionCases[] = {
    {"n := 0; @DoWhile(n := n + 1; n < 5); n", "5"},
    {"n := 10; @DoWhile(n := n + 1; 0); n", "11"},
    {"@DoWhile(x := 1; 1)", "ERROR: @For or @While exceeded the loop limit"},
    {R"(@Eval("1 + 2") : @Eval("x := 2" : "Amounts * 2"))", "3 : 20 : 40 : 60"},
    {R"x(@Eval("@Left("))x", "ERROR: Unexpected end of formula"},
    {R"x(x := "@Eval(x)"; @Eval(x))x", R"("")"},
    {R"(@IfError(1 / 0; "fallback") : @IfError(1 / 0) : @IfError("fine"; "no"))",
     R"("fallback" : "" : "fine")"},
    {R"(@CheckFormulaSyntax("1 + 2"))", R"("1")"},
    {R"x(@CheckFormulaSyntax("x := @Bogus(1)"))x",
     R"("Unknown @function" : "1" : "6" : "6" : "6" : "@Bogus")"},
    {R"(@Failure("Enter a name"))", R"("Enter a name")"},
    {"@ThisName : @ThisValue", R"("" : "")"},
    {R"x(@If(@IsError(@Eval("@Now(1)")); "refused"; "ran"))x", R"("refused")"},
};

// Time zones (the tests run in UTC), business days, and the installation's fixed answers.
inline constexpr Case kZoneFunctionCases[] = {
    {"@Zone : @Zone([03/10/2024 10:00] : [03/10/2024])", "0 : 0 : 0"},
    {R"(@TimeZoneToText("Z=5$DO=1$ZN=Eastern") : @TimeZoneToText("Z=-5.5$DO=0$ZN=India"; "S"))",
     R"("(GMT-05:00) Eastern" : "GMT+05:30")"},
    {R"(@TimeZoneToText("no zone"))", "ERROR: Invalid argument for @Function"},
    {R"(@TimeZoneToText(@GetCurrentTimeZone; "S"))", R"("GMT+00:00")"},
    {"@TimeMerge([01/02/2024]; [10:30])", "[01/02/2024 10:30:00 AM]"},
    {R"(@TimeMerge([01/02/2024]; [10:30]; "Z=5$DO=0$ZN=Eastern"))", "[01/02/2024 03:30:00 PM]"},
    {"@TimeMerge([10:30]; [10:30])", "ERROR: Invalid date or time"},
    {"@BusinessDays([03/04/2024]; [03/10/2024]; 1 : 7)", "5"},
    {"@BusinessDays([03/04/2024]; [03/10/2024]; 1 : 7; [03/06/2024] : [03/09/2024] : [04/01/2024])", "4"},
    {"@BusinessDays([03/04/2024] : [03/11/2024]; [03/10/2024])", "7 : -1"},
    {"@BusinessDays([01/01/2001]; [12/31/2001]; 1 : 7)", "261"},
    {"@BusinessDays([10:00]; [03/10/2024])", "-1"},
    {"@IsValid", "1"},
    {R"(@FileDir("mail/2024/jdoe.nsf") : @FileDir("top.nsf"))", R"("mail/2024/" : "")"},
    {"@WebDbName", R"("sales/track.nsf")"},
    {"@V3UserName = @UserName", "1"},
    {"@IsDB2 : @IsVirtualizedDirectory", "0 : 0"},
    {R"(@RegQueryValue("HKEY_LOCAL_MACHINE"; "Software"; "x"))",
     "ERROR: @RegQueryValue needs the Windows registry"},
};

// Functions that only the client's windows, a view or a web server answer.
inline constexpr Case kClientFunctionCases[] = {
    {R"(@Prompt([Ok]; "Title"; "Text"))", "ERROR: @Prompt needs the client's user interface"},
    {R"(@DialogBox("Form"; [AutoHorzFit]))", "ERROR: @DialogBox needs the client's user interface"},
    {R"(@PickList([Custom]; ""; "View"; "Title"; "Prompt"; 1))",
     "ERROR: @PickList needs the client's user interface"},
    {"@Command([FileSave])", "ERROR: @Command needs the client's user interface"},
    {"@PostedCommand([FileCloseWindow])", "ERROR: @PostedCommand needs the client's user interface"},
    {"@IsError(@StatusBar(\"x\")) : @IsError(@URLOpen(\"http://example.com\"))", "1 : 1"},
    {"@DocNumber", "ERROR: @DocNumber works only in a view's columns"},
    {"@BrowserInfo(\"Cookies\")", "ERROR: @BrowserInfo works only on a web server"},
    {R"(@IfError(@Prompt([Ok]; "a"; "b"); "no window"))", R"("no window")"},
    {"@IsDocBeingEdited : @IsDocBeingSaved", "0 : 0"},
    {"@Platform : @ClientType", R"("Linux" : "Notes")"},
};

inline constexpr Case kConstantsExpressionCases[] = {
    {R"("text")", R"("text")"},
    {R"({braced "quotes"})", R"("braced "quotes"")"},
    {R"("a\"b\\c")", R"("a"b\c")"},
    {"1.5e3", "1500"},
    {".25", "0.25"},
    {"[03/10/2024]", "[03/10/2024]"},
    {"[2024-03-10 14:05:06]", "[03/10/2024 02:05:06 PM]"},
    {"[7:30 PM]", "[07:30:00 PM]"},
    {"1/3", "0.333333333333333"},
    {"1e20", "1E+20"},
    {"", R"("")"},
    {"REM \"nothing\"", R"("")"},
};

inline constexpr Case kOperatorsExpressionCases[] = {
    {"1 + 2 * 3", "7"},
    {"(1 + 2) * 3", "9"},
    {"10 - 4 - 3", "3"},
    {"-2 * 3", "-6"},
    {"- 1 : 2", "-1 : -2"},
    {R"("Lon" + "don")", R"("London")"},
    {R"("London" = "Lon" + "don")", "1"},
    {R"("London" != "Tokyo")", "1"},
    {R"("abc" = "ABC")", "1"},
    {R"("apple" < "Banana")", "1"},
    {"2 + 2 > 3", "1"},
    {"3 >= 3 & 2 <= 1", "0"},
    {"!(1 = 2)", "1"},
    {"!1 = 2", "1"},
    {"1 = 2 | 2 = 2", "1"},
    {"0 & 1 | 1", "1"},
    {"1 | 0 & 0", "0"},
    {"0 & @Error", "0"},
    {"[01/31/2024] + 86400", "[02/01/2024]"},
    {"[01/02/2024 10:00] - [01/01/2024 10:00]", "86400"},
    {"[10:00] + 3600", "[11:00:00 AM]"},
    {R"("a" + 1)", "ERROR: Incorrect data type for operator or @Function: values of the same type expected"},
    {R"("a" * "b")", "ERROR: Incorrect data type for operator or @Function: Number expected"},
    {"1 / 0", "ERROR: Division by zero"},
    {"@Error + 1", "ERROR: ERROR"},
};

inline constexpr Case kListRulesExpressionCases[] = {
    {R"("A":"B":"C" + "1":"2":"3")", R"("A1" : "B2" : "C3")"},
    {R"("A":"B":"C" + "1":"2")", R"("A1" : "B2" : "C2")"},
    {R"("A":"B":"C" + "1")", R"("A1" : "B1" : "C1")"},
    {R"("A":"B":"C" *+ "1":"2")", R"("A1" : "A2" : "B1" : "B2" : "C1" : "C2")"},
    {"1:2:3 + 10:20", "11 : 22 : 23"},
    {"1:2:3 *+ 10:20", "11 : 21 : 12 : 22 : 13 : 23"},
    {"2:4 * 3", "6 : 12"},
    {"12:18 ** 2:3", "24 : 36 : 36 : 54"},
    {R"("A":"B":"C" = "B":"C":"A")", "0"},
    {R"("A":"B":"C" = "B":"C")", "1"},
    {R"("A":"B":"C" *= "B":"C":"A")", "1"},
    {R"("B":"B":"C" *= "D":"E")", "0"},
    {"1:2:3 = 2:3", "1"},
    {"2:3:3 = 3:1", "0"},
    {"1:2:3 *= 4:5", "0"},
    {"1:2 != 1:2", "0"},
    {"1:2 *!= 1:2", "1"},
    {"[1/1/1990]:[2/2/1990]:[3/3/1990] = [2/2/1990]:[3/3/1990]", "1"},
    {"Amounts + 1", "11 : 21 : 31"},
    {R"(1 : "a")", "ERROR: Incorrect data type for operator or @Function: values of the same type expected"},
};

inline constexpr Case kNamesExpressionCases[] = {
    {"Subject", R"("Special offer for you")"},
    {"sUbJeCt", R"("Special offer for you")"},
    {"NoSuchField", R"("")"},
    {"@Left(_Parent; 10)", R"("H_10_NOTES")"},
    {"x := 2; y := x * 3; x + y", "8"},
    {"Subject := \"local\"; Subject", R"("local")"},
    {"@Set(\"v\"; 5); v", "5"},
    {"DEFAULT Missing := \"fallback\"; Missing", R"("fallback")"},
    {"DEFAULT Form := \"fallback\"; Form", R"("Memo")"},
    {"@If(1; @Return(\"early\"); \"no\"); \"late\"", R"("early")"},
    {"select Form = \"Memo\"", "1"},
    {"a := 1;; b := 2; a + b;", "3"},
};

// Formulas that do not compile, with the error and the span (offset, length) it names.
struct ErrorCase {
  const char* formula;
  formula::CompileErrorCode code;
  qsizetype offset;
  qsizetype length;
};

inline void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << c.formula;
}

using formula::CompileErrorCode;

inline constexpr ErrorCase kCompileErrorCases[] = {
    {"@Lefty(Subject; 3)", CompileErrorCode::UnknownFunction, 0, 6},
    {"x := 1; @", CompileErrorCode::UnknownFunction, 8, 1},
    {"Subject Form", CompileErrorCode::MissingSemicolonOrOperator, 8, 4},
    {"@Left(Subject 3)", CompileErrorCode::MissingSemicolonOrOperator, 14, 1},
    {"x := \"open", CompileErrorCode::UnterminatedString, 5, 5},
    {"{never closed", CompileErrorCode::UnterminatedString, 0, 13},
    {"[12/31/2000", CompileErrorCode::UnterminatedBracket, 0, 11},
    {"[99/99/2000]", CompileErrorCode::InvalidTimeConstant, 0, 12},
    {"@Left(Subject; 3", CompileErrorCode::MissingCloseParenthesis, 5, 1},
    {"(1 + 2", CompileErrorCode::MissingCloseParenthesis, 0, 1},
    {"1 + ;", CompileErrorCode::MissingOperand, 4, 1},
    {") + 1", CompileErrorCode::UnexpectedCloseParenthesis, 0, 1},
    {"1 +", CompileErrorCode::UnexpectedEnd, 3, 0},
    {"@Left(Subject)", CompileErrorCode::WrongArgumentCount, 0, 5},
    {"@If(1; 2)", CompileErrorCode::WrongArgumentCount, 0, 3},
    {"@Now(1)", CompileErrorCode::WrongArgumentCount, 0, 4},
    {"a # b", CompileErrorCode::InvalidCharacter, 2, 1},
    {"1 := 2", CompileErrorCode::AssignmentNeedsName, 2, 2},
    {"@If(SELECT 1; 2; 3)", CompileErrorCode::MisplacedKeyword, 4, 6},
    {"ENVIRONMENT 1 := 1", CompileErrorCode::FieldNameExpected, 12, 1},
    {"@If(1; ENVIRONMENT x := 1; 2)", CompileErrorCode::MisplacedKeyword, 7, 11},
    {"@Modulo(1)", CompileErrorCode::WrongArgumentCount, 0, 7},
    {"@DbLookup(\"\"; \"\"; \"v\"; 1)", CompileErrorCode::WrongArgumentCount, 0, 9},
    {"REM 5", CompileErrorCode::RemNeedsString, 4, 1},
    {"FIELD x = 1", CompileErrorCode::MissingAssignment, 8, 1},
    {"FIELD 1 := 1", CompileErrorCode::FieldNameExpected, 6, 1},
};

}  // namespace formula_test
