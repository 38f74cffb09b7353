<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>calc::ControlNames</name>
    <message>
        <source>seven</source>
        <translation>sept</translation>
    </message>
    <message>
        <source>eight</source>
        <translation>huit</translation>
    </message>
    <message>
        <source>nine</source>
        <translation>neuf</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>tout effacer</translation>
    </message>
    <message>
        <source>clear entry</source>
        <translation>effacer la saisie</translation>
    </message>
    <message>
        <source>four</source>
        <translation>quatre</translation>
    </message>
    <message>
        <source>five</source>
        <translation>cinq</translation>
    </message>
    <message>
        <source>six</source>
        <translation>six</translation>
    </message>
    <message>
        <source>plus</source>
        <translation>plus</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>moins</translation>
    </message>
    <message>
        <source>one</source>
        <translation>un</translation>
    </message>
    <message>
        <source>two</source>
        <translation>deux</translation>
    </message>
    <message>
        <source>three</source>
        <translation>trois</translation>
    </message>
    <message>
        <source>multiply</source>
        <translation>fois</translation>
    </message>
    <message>
        <source>divide</source>
        <translation>divisé par</translation>
    </message>
    <message>
        <source>zero</source>
        <translation>zéro</translation>
    </message>
    <message>
        <source>decimal separator</source>
        <translation>séparateur décimal</translation>
    </message>
    <message>
        <source>equals</source>
        <translation>égal</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>pour cent</translation>
    </message>
    <message>
        <source>Moravint logo</source>
        <extracomment>The logo&apos;s description for a screen reader.</extracomment>
        <translation>logo Moravint</translation>
    </message>
</context>
<context>
    <name>calc::Notice</name>
    <message>
        <source>Can&apos;t divide by zero</source>
        <extracomment>The notice&apos;s message as a screen reader speaks it; what the notice shows stays in English.</extracomment>
        <translation>Impossible de diviser par zéro</translation>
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
        <translation>%1 virgule</translation>
    </message>
    <message>
        <source>plus</source>
        <translation>plus</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>moins</translation>
    </message>
    <message>
        <source>times</source>
        <translation>fois</translation>
    </message>
    <message>
        <source>divided by</source>
        <translation>divisé par</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>A press that evaluated: %1 is the running result, %2 the operator taken, e.g. &quot;50, plus&quot;.</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>equals %1</source>
        <extracomment>After &quot;=&quot;: %1 is the result, e.g. &quot;equals 8&quot;.</extracomment>
        <translation>égale %1</translation>
    </message>
    <message>
        <source>percent, %1</source>
        <extracomment>After &quot;%&quot;: %1 is the new readout.</extracomment>
        <translation>pour cent, %1</translation>
    </message>
    <message>
        <source>minus %1</source>
        <extracomment>A negative number: %1 is the number without its sign, e.g. &quot;minus 7&quot;, &quot;minus 24 digits, ending 9 0 1 2 3 4&quot;; also the negative exponent of &quot;times ten to the minus 7&quot;.</extracomment>
        <translation>moins %1</translation>
    </message>
    <message numerus="yes">
        <source>%n digits, ending %1</source>
        <extracomment>A typed number too long to read as a number: %n is how many digits it has, %1 its last digits said one by one.</extracomment>
        <translation>
            <numerusform>%n chiffre, se terminant par %1</numerusform>
            <numerusform>%n chiffres, se terminant par %1</numerusform>
        </translation>
    </message>
    <message>
        <source>point</source>
        <extracomment>The decimal separator said among the last digits of a long number.</extracomment>
        <translation>virgule</translation>
    </message>
    <message>
        <source>%1 times ten to the %2</source>
        <extracomment>A result in E notation: %1 is its mantissa, %2 its exponent (a number, or &quot;minus&quot; and a number), e.g. &quot;1.5 times ten to the minus 7&quot; for 1.5E-07.</extracomment>
        <translation>%1 fois dix puissance %2</translation>
    </message>
    <message>
        <source>Infinity</source>
        <extracomment>The readout of an infinite result.</extracomment>
        <translation>l&apos;infini</translation>
    </message>
    <message>
        <source>Not a number</source>
        <extracomment>The readout of a result that is no number, as of infinity minus infinity.</extracomment>
        <translation>pas un nombre</translation>
    </message>
</context>
</TS>
