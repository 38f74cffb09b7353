<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>calc::ControlNames</name>
    <message>
        <source>seven</source>
        <translation>siete</translation>
    </message>
    <message>
        <source>eight</source>
        <translation>ocho</translation>
    </message>
    <message>
        <source>nine</source>
        <translation>nueve</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>borrar todo</translation>
    </message>
    <message>
        <source>clear entry</source>
        <translation>borrar entrada</translation>
    </message>
    <message>
        <source>four</source>
        <translation>cuatro</translation>
    </message>
    <message>
        <source>five</source>
        <translation>cinco</translation>
    </message>
    <message>
        <source>six</source>
        <translation>seis</translation>
    </message>
    <message>
        <source>plus</source>
        <translation>más</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>menos</translation>
    </message>
    <message>
        <source>one</source>
        <translation>uno</translation>
    </message>
    <message>
        <source>two</source>
        <translation>dos</translation>
    </message>
    <message>
        <source>three</source>
        <translation>tres</translation>
    </message>
    <message>
        <source>multiply</source>
        <translation>por</translation>
    </message>
    <message>
        <source>divide</source>
        <translation>dividido entre</translation>
    </message>
    <message>
        <source>zero</source>
        <translation>cero</translation>
    </message>
    <message>
        <source>decimal separator</source>
        <translation>separador decimal</translation>
    </message>
    <message>
        <source>equals</source>
        <translation>igual</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>por ciento</translation>
    </message>
    <message>
        <source>Moravint logo</source>
        <extracomment>The logo&apos;s description for a screen reader.</extracomment>
        <translation>logotipo de Moravint</translation>
    </message>
</context>
<context>
    <name>calc::Notice</name>
    <message>
        <source>Can&apos;t divide by zero</source>
        <extracomment>The notice&apos;s message as a screen reader speaks it; what the notice shows stays in English.</extracomment>
        <translation>No se puede dividir entre cero</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>The notice&apos;s one button, as a screen reader names it.</extracomment>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>calc::Spoken</name>
    <message>
        <source>%1 point</source>
        <extracomment>The readout right after the decimal separator was pressed; %1 is the number typed so far, e.g. &quot;12 point&quot;.</extracomment>
        <translation>%1 coma</translation>
    </message>
    <message>
        <source>plus</source>
        <translation>más</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>menos</translation>
    </message>
    <message>
        <source>times</source>
        <translation>por</translation>
    </message>
    <message>
        <source>divided by</source>
        <translation>dividido entre</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>A press that evaluated: %1 is the running result, %2 the operator taken, e.g. &quot;50, plus&quot;.</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>equals %1</source>
        <extracomment>After &quot;=&quot;: %1 is the result, e.g. &quot;equals 8&quot;.</extracomment>
        <translation>igual a %1</translation>
    </message>
    <message>
        <source>percent, %1</source>
        <extracomment>After &quot;%&quot;: %1 is the new readout.</extracomment>
        <translation>por ciento, %1</translation>
    </message>
    <message>
        <source>minus %1</source>
        <extracomment>A negative number: %1 is the number without its sign, e.g. &quot;minus 7&quot;, &quot;minus 24 digits, ending 9 0 1 2 3 4&quot;; also the negative exponent of &quot;times ten to the minus 7&quot;.</extracomment>
        <translation>menos %1</translation>
    </message>
    <message numerus="yes">
        <source>%n digits, ending %1</source>
        <extracomment>A typed number too long to read as a number: %n is how many digits it has, %1 its last digits said one by one.</extracomment>
        <translation>
            <numerusform>%n dígito, termina en %1</numerusform>
            <numerusform>%n dígitos, termina en %1</numerusform>
        </translation>
    </message>
    <message>
        <source>point</source>
        <extracomment>The decimal separator said among the last digits of a long number.</extracomment>
        <translation>coma</translation>
    </message>
    <message>
        <source>%1 times ten to the %2</source>
        <extracomment>A result in E notation: %1 is its mantissa, %2 its exponent (a number, or &quot;minus&quot; and a number), e.g. &quot;1.5 times ten to the minus 7&quot; for 1.5E-07.</extracomment>
        <translation>%1 por diez elevado a %2</translation>
    </message>
    <message>
        <source>Infinity</source>
        <extracomment>The readout of an infinite result.</extracomment>
        <translation>infinito</translation>
    </message>
    <message>
        <source>Not a number</source>
        <extracomment>The readout of a result that is no number, as of infinity minus infinity.</extracomment>
        <translation>no es un número</translation>
    </message>
</context>
</TS>
