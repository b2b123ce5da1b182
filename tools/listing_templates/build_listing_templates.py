#!/usr/bin/env python3
"""Builds the two VAT client listing workbooks of assets/listing.

The application fills them cell by cell (issuer in E6:E15, totals, one line per
customer in columns A to E), so their layout is fixed here:
- national listing (165-excel-lc.xlsx): totals in E21, E23, E24, E25; customer
  lines from row 29;
- intra-community listing (165-excel-ico.xlsx): customer lines from row 20, so
  its totals sit in column H (H21, H23, H24, H25), outside the customer lines,
  which no number of customers can overwrite.
Each sheet also carries check formulas that the spreadsheet program
recalculates on opening. Run with the system Python (openpyxl); the outputs are
committed.
"""
import os
import sys

import openpyxl
from openpyxl.styles import Alignment, Border, Font, PatternFill, Side

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "listing")

ACCENT = PatternFill("solid", fgColor="FF10B981")
LIGHT = PatternFill("solid", fgColor="FFF3F4F6")
THIN = Side(style="thin", color="FFD1D5DB")
BOX = Border(left=THIN, right=THIN, top=THIN, bottom=THIN)
BOLD = Font(bold=True, name="Calibri", size=11)
TITLE = Font(bold=True, name="Calibri", size=14)
WHITE = Font(bold=True, name="Calibri", size=11, color="FFFFFFFF")
MONEY = "#,##0.00"

ISSUER = [
    (6, "Numéro d'entreprise / TVA"),
    (7, "Dénomination"),
    (8, "Adresse"),
    (9, "Code postal"),
    (10, "Localité"),
    (11, "E-mail"),
    (12, "Téléphone"),
    (15, "Année"),
]


def issuer_block(ws):
    ws["A5"] = "Déclarant"
    ws["A5"].font = BOLD
    for row, label in ISSUER:
        ws.cell(row=row, column=1, value=label)
        cell = ws.cell(row=row, column=5)
        cell.border = BOX
        cell.fill = LIGHT
        cell.alignment = Alignment(horizontal="left")


def header_row(ws, row, labels):
    for col, label in enumerate(labels, start=1):
        cell = ws.cell(row=row, column=col, value=label)
        cell.font = WHITE
        cell.fill = ACCENT
        cell.border = BOX
        cell.alignment = Alignment(horizontal="center", vertical="center", wrap_text=True)
    ws.row_dimensions[row].height = 30


def totals(ws, col, label_col, rows_labels):
    for row, label, fmt in rows_labels:
        ws.cell(row=row, column=label_col, value=label).font = BOLD
        cell = ws.cell(row=row, column=col)
        cell.border = BOX
        cell.font = BOLD
        if fmt:
            cell.number_format = fmt


def widths(ws, values):
    for letter, width in values.items():
        ws.column_dimensions[letter].width = width


def national(path):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Listing national"
    ws["A1"] = "Listing annuel des clients assujettis"
    ws["A1"].font = TITLE
    ws["A2"] = "Clients belges assujettis à la TVA, montants de l'année hors TVA"
    issuer_block(ws)
    ws["A20"] = "Récapitulatif"
    ws["A20"].font = BOLD
    totals(ws, 5, 1, [
        (21, "Total du chiffre d'affaires hors TVA", MONEY),
        (23, "Nombre de clients", "0"),
        (24, "Total de la TVA", MONEY),
        (25, "Montant total hors TVA", MONEY),
    ])
    # Checks recalculated on opening: sums of the customer lines.
    ws["F20"] = "Contrôle"
    ws["F20"].font = BOLD
    ws["F21"] = "=SUM(D29:D5000)"
    ws["F23"] = "=COUNTA(C29:C5000)"
    ws["F24"] = "=SUM(E29:E5000)"
    ws["F25"] = "=IF(ROUND(E25-F21,2)=0,\"OK\",\"Écart\")"
    for ref in ("F21", "F24"):
        ws[ref].number_format = MONEY
    header_row(ws, 28, ["Code client", "Pays", "Numéro de TVA", "Chiffre d'affaires hors TVA", "Montant de la TVA"])
    ws.freeze_panes = "A29"
    widths(ws, {"A": 34, "B": 10, "C": 20, "D": 24, "E": 30, "F": 14})
    wb.save(path)


def intracom(path):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Listing intracommunautaire"
    ws["A1"] = "Relevé intracommunautaire des clients"
    ws["A1"].font = TITLE
    ws["A2"] = "Livraisons et services intracommunautaires de l'année"
    issuer_block(ws)
    header_row(ws, 19, ["Pays", "Numéro de TVA", "Livraisons (L)", "Opérations triangulaires (T)", "Services (S)"])
    ws["G19"] = "Récapitulatif"  # column G: beside the customer lines
    ws["G19"].font = BOLD
    totals(ws, 8, 7, [
        (21, "Total hors TVA", MONEY),
        (23, "Nombre de clients", "0"),
        (24, "Total de la TVA", MONEY),
        (25, "Montant total hors TVA", MONEY),
    ])
    ws["I20"] = "Contrôle"
    ws["I20"].font = BOLD
    ws["I21"] = "=SUM(C20:C5000)"
    ws["I23"] = "=COUNTA(B20:B5000)"
    ws["I25"] = "=IF(ROUND(H25-I21,2)=0,\"OK\",\"Écart\")"
    ws["I21"].number_format = MONEY
    ws.freeze_panes = "A20"
    widths(ws, {"A": 30, "B": 20, "C": 18, "D": 18, "E": 30, "F": 4, "G": 24, "H": 16, "I": 14})
    wb.save(path)


def main():
    os.makedirs(OUT, exist_ok=True)
    national(os.path.join(OUT, "165-excel-lc.xlsx"))
    intracom(os.path.join(OUT, "165-excel-ico.xlsx"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
