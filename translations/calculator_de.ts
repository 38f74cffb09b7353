<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>calc::ControlNames</name>
    <message>
        <source>seven</source>
        <translation>sieben</translation>
    </message>
    <message>
        <source>eight</source>
        <translation>acht</translation>
    </message>
    <message>
        <source>nine</source>
        <translation>neun</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>alles löschen</translation>
    </message>
    <message>
        <source>clear entry</source>
        <translation>Eingabe löschen</translation>
    </message>
    <message>
        <source>four</source>
        <translation>vier</translation>
    </message>
    <message>
        <source>five</source>
        <translation>fünf</translation>
    </message>
    <message>
        <source>six</source>
        <translation>sechs</translation>
    </message>
    <message>
        <source>plus</source>
        <translation>plus</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>minus</translation>
    </message>
    <message>
        <source>one</source>
        <translation>eins</translation>
    </message>
    <message>
        <source>two</source>
        <translation>zwei</translation>
    </message>
    <message>
        <source>three</source>
        <translation>drei</translation>
    </message>
    <message>
        <source>multiply</source>
        <translation>mal</translation>
    </message>
    <message>
        <source>divide</source>
        <translation>geteilt durch</translation>
    </message>
    <message>
        <source>zero</source>
        <translation>null</translation>
    </message>
    <message>
        <source>decimal separator</source>
        <translation>Dezimaltrennzeichen</translation>
    </message>
    <message>
        <source>equals</source>
        <translation>gleich</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>Moravint logo</source>
        <extracomment>The logo&apos;s description for a screen reader.</extracomment>
        <translation>Moravint-Logo</translation>
    </message>
</context>
<context>
    <name>calc::Notice</name>
    <message>
        <source>Can&apos;t divide by zero</source>
        <extracomment>The notice&apos;s message as a screen reader speaks it; what the notice shows stays in English.</extracomment>
        <translation>Division durch null nicht möglich</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>The notice&apos;s one button, as a screen reader names it.</extracomment>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>calc::Spoken</name>
    <message>
        <source>%1 point</source>
        <extracomment>The readout right after the decimal separator was pressed; %1 is the number typed so far, e.g. &quot;12 point&quot;.</extracomment>
        <translation>%1 Komma</translation>
    </message>
    <message>
        <source>plus</source>
        <translation>plus</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>minus</translation>
    </message>
    <message>
        <source>times</source>
        <translation>mal</translation>
    </message>
    <message>
        <source>divided by</source>
        <translation>geteilt durch</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>A press that evaluated: %1 is the running result, %2 the operator taken, e.g. &quot;50, plus&quot;.</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>equals %1</source>
        <extracomment>After &quot;=&quot;: %1 is the result, e.g. &quot;equals 8&quot;.</extracomment>
        <translation>gleich %1</translation>
    </message>
    <message>
        <source>percent, %1</source>
        <extracomment>After &quot;%&quot;: %1 is the new readout.</extracomment>
        <translation>Prozent, %1</translation>
    </message>
    <message>
        <source>minus %1</source>
        <extracomment>A negative number: %1 is the number without its sign, e.g. &quot;minus 7&quot;, &quot;minus 24 digits, ending 9 0 1 2 3 4&quot;; also the negative exponent of &quot;times ten to the minus 7&quot;.</extracomment>
        <translation>minus %1</translation>
    </message>
    <message numerus="yes">
        <source>%n digits, ending %1</source>
        <extracomment>A typed number too long to read as a number: %n is how many digits it has, %1 its last digits said one by one.</extracomment>
        <translation>
            <numerusform>%n Stelle, endet auf %1</numerusform>
            <numerusform>%n Stellen, endet auf %1</numerusform>
        </translation>
    </message>
    <message>
        <source>point</source>
        <extracomment>The decimal separator said among the last digits of a long number.</extracomment>
        <translation>Komma</translation>
    </message>
    <message>
        <source>%1 times ten to the %2</source>
        <extracomment>A result in E notation: %1 is its mantissa, %2 its exponent (a number, or &quot;minus&quot; and a number), e.g. &quot;1.5 times ten to the minus 7&quot; for 1.5E-07.</extracomment>
        <translation>%1 mal zehn hoch %2</translation>
    </message>
    <message>
        <source>Infinity</source>
        <extracomment>The readout of an infinite result.</extracomment>
        <translation>unendlich</translation>
    </message>
    <message>
        <source>Not a number</source>
        <extracomment>The readout of a result that is no number, as of infinity minus infinity.</extracomment>
        <translation>keine Zahl</translation>
    </message>
</context>
</TS>
