<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt" sourcelanguage="en">
<context>
    <name>calc::ControlNames</name>
    <message>
        <source>seven</source>
        <translation>sete</translation>
    </message>
    <message>
        <source>eight</source>
        <translation>oito</translation>
    </message>
    <message>
        <source>nine</source>
        <translation>nove</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>limpar tudo</translation>
    </message>
    <message>
        <source>clear entry</source>
        <translation>limpar entrada</translation>
    </message>
    <message>
        <source>four</source>
        <translation>quatro</translation>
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
        <translation>mais</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>menos</translation>
    </message>
    <message>
        <source>one</source>
        <translation>um</translation>
    </message>
    <message>
        <source>two</source>
        <translation>dois</translation>
    </message>
    <message>
        <source>three</source>
        <translation>três</translation>
    </message>
    <message>
        <source>multiply</source>
        <translation>vezes</translation>
    </message>
    <message>
        <source>divide</source>
        <translation>dividido por</translation>
    </message>
    <message>
        <source>zero</source>
        <translation>zero</translation>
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
        <translation>por cento</translation>
    </message>
    <message>
        <source>Moravint logo</source>
        <extracomment>The logo&apos;s description for a screen reader.</extracomment>
        <translation>logotipo Moravint</translation>
    </message>
</context>
<context>
    <name>calc::Notice</name>
    <message>
        <source>Can&apos;t divide by zero</source>
        <extracomment>The notice&apos;s message as a screen reader speaks it; what the notice shows stays in English.</extracomment>
        <translation>Não é possível dividir por zero</translation>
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
        <translation>%1 vírgula</translation>
    </message>
    <message>
        <source>plus</source>
        <translation>mais</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>menos</translation>
    </message>
    <message>
        <source>times</source>
        <translation>vezes</translation>
    </message>
    <message>
        <source>divided by</source>
        <translation>dividido por</translation>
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
        <translation>por cento, %1</translation>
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
            <numerusform>%n dígito, termina em %1</numerusform>
            <numerusform>%n dígitos, termina em %1</numerusform>
        </translation>
    </message>
    <message>
        <source>point</source>
        <extracomment>The decimal separator said among the last digits of a long number.</extracomment>
        <translation>vírgula</translation>
    </message>
    <message>
        <source>%1 times ten to the %2</source>
        <extracomment>A result in E notation: %1 is its mantissa, %2 its exponent (a number, or &quot;minus&quot; and a number), e.g. &quot;1.5 times ten to the minus 7&quot; for 1.5E-07.</extracomment>
        <translation>%1 vezes dez elevado a %2</translation>
    </message>
    <message>
        <source>Infinity</source>
        <extracomment>The readout of an infinite result.</extracomment>
        <translation>infinito</translation>
    </message>
    <message>
        <source>Not a number</source>
        <extracomment>The readout of a result that is no number, as of infinity minus infinity.</extracomment>
        <translation>não é um número</translation>
    </message>
</context>
</TS>
